#include "workbook/XlsxWorkbookInfo.h"

#include <string_view>
#include <vector>

#include "workbook/WorkbookError.h"
#include "workbook/XmlStreamParser.h"
#include "workbook/ZipArchive.h"

namespace trasor {

namespace {

const std::string kWorkbookPart = "xl/workbook.xml";
const std::string kWorkbookRelationships = "xl/_rels/workbook.xml.rels";

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool IsTrue(const char* value) {
  return value != nullptr && (std::string_view(value) == "1" || std::string_view(value) == "true");
}

class WorkbookHandler : public XmlHandler {
 public:
  std::vector<std::string> sheetRelationIds;
  bool dateSystem1904 = false;

  void StartElement(std::string_view name, const char** attributes) override {
    if (name == "sheet") {
      // The relationship id is r:id; a bare "id" of another namespace never appears on <sheet>.
      const char* id = FindAttribute(attributes, "id");
      if (id != nullptr)
        sheetRelationIds.emplace_back(id);
    } else if (name == "workbookPr") {
      dateSystem1904 = IsTrue(FindAttribute(attributes, "date1904"));
    }
  }
  void EndElement(std::string_view) override {}
  void Text(std::string_view) override {}
};

struct Relationship {
  std::string id;
  std::string type;
  std::string target;
  bool external = false;
};

class RelationshipsHandler : public XmlHandler {
 public:
  std::vector<Relationship> relationships;

  void StartElement(std::string_view name, const char** attributes) override {
    if (name != "Relationship")
      return;
    Relationship relationship;
    const char* id = FindAttribute(attributes, "Id");
    const char* type = FindAttribute(attributes, "Type");
    const char* target = FindAttribute(attributes, "Target");
    const char* mode = FindAttribute(attributes, "TargetMode");
    if (id == nullptr || target == nullptr)
      return;
    relationship.id = id;
    relationship.type = type != nullptr ? type : "";
    relationship.target = target;
    relationship.external = mode != nullptr && std::string_view(mode) == "External";
    relationships.push_back(std::move(relationship));
  }
  void EndElement(std::string_view) override {}
  void Text(std::string_view) override {}
};

const Relationship* FindById(const std::vector<Relationship>& relationships,
                             const std::string& id) {
  for (const Relationship& relationship : relationships) {
    if (relationship.id == id)
      return &relationship;
  }
  return nullptr;
}

std::string FindPartOfType(const std::vector<Relationship>& relationships,
                           std::string_view typeSuffix, ZipArchive& archive) {
  for (const Relationship& relationship : relationships) {
    if (relationship.external || !EndsWith(relationship.type, typeSuffix))
      continue;
    std::string part = ResolvePartTarget(kWorkbookPart, relationship.target);
    if (archive.Contains(part))
      return part;
  }
  return {};
}

}  // namespace

std::string ResolvePartTarget(const std::string& sourcePart, const std::string& target) {
  std::vector<std::string> segments;
  auto addPath = [&segments](std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
      std::size_t slash = path.find('/', start);
      if (slash == std::string_view::npos)
        slash = path.size();
      const std::string_view segment = path.substr(start, slash - start);
      if (segment == "..") {
        if (!segments.empty())
          segments.pop_back();
      } else if (!segment.empty() && segment != ".") {
        segments.emplace_back(segment);
      }
      start = slash + 1;
    }
  };
  if (target.empty() || target[0] != '/') {
    const std::size_t slash = sourcePart.rfind('/');
    if (slash != std::string::npos)
      addPath(std::string_view(sourcePart).substr(0, slash));
  }
  addPath(target);
  std::string part;
  for (const std::string& segment : segments) {
    if (!part.empty())
      part.push_back('/');
    part += segment;
  }
  return part;
}

XlsxWorkbookInfo ReadXlsxWorkbookInfo(ZipArchive& archive) {
  WorkbookHandler workbook;
  ParseXml(workbook, kWorkbookPart, archive.Read(kWorkbookPart));
  if (!archive.Contains(kWorkbookRelationships)) {
    throw WorkbookError("the .xlsx package has no " + kWorkbookRelationships);
  }
  RelationshipsHandler rels;
  ParseXml(rels, kWorkbookRelationships, archive.Read(kWorkbookRelationships));

  XlsxWorkbookInfo info;
  info.dateSystem1904 = workbook.dateSystem1904;
  for (const std::string& id : workbook.sheetRelationIds) {
    const Relationship* relationship = FindById(rels.relationships, id);
    if (relationship == nullptr || relationship->external ||
        !EndsWith(relationship->type, "/worksheet")) {
      continue;
    }
    info.firstSheetPart = ResolvePartTarget(kWorkbookPart, relationship->target);
    break;
  }
  if (info.firstSheetPart.empty())
    throw WorkbookError("the .xlsx workbook has no worksheet");
  if (!archive.Contains(info.firstSheetPart)) {
    throw WorkbookError("the .xlsx package lacks its first worksheet " + info.firstSheetPart);
  }
  info.sharedStringsPart = FindPartOfType(rels.relationships, "/sharedStrings", archive);
  info.stylesPart = FindPartOfType(rels.relationships, "/styles", archive);
  return info;
}

}  // namespace trasor
