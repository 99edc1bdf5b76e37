/*
 * Finds out which parts of an .xlsx package to read and what the workbook says about its sheets.
 * It parses the workbook part for the sheet list and the relationships part for the targets, then
 * joins them by relationship id. The first sheet that leads to a worksheet becomes the one to
 * read. A missing worksheet is an error, while missing shared strings or styles just leave an
 * empty name.
 */
#include "workbook/XlsxWorkbookInfo.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "workbook/WorkbookError.h"
#include "workbook/WorkbookLimits.h"
#include "workbook/XmlStreamParser.h"
#include "workbook/ZipArchive.h"

namespace trasor {

namespace {

const std::string kWorkbookPart = "xl/workbook.xml";
const std::string kWorkbookRelationships = "xl/_rels/workbook.xml.rels";

// Used on relationship types so that only the last part of the type URI matters, whatever
// namespace stands before it.
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool IsTrue(const char* value) {
  return value != nullptr && (std::string_view(value) == "1" || std::string_view(value) == "true");
}

struct SheetEntry {
  std::string name;
  std::string relationId;
  bool hidden = false;
};

class WorkbookHandler : public XmlHandler {
 public:
  std::vector<SheetEntry> sheets;  // every <sheet>, charts too, in tab order
  bool dateSystem1904 = false;
  std::size_t activeTab = 0;  // index into sheets; the first when workbook.xml names none

  void StartElement(std::string_view name, const char** attributes) override {
    // Sheets past the limit are ignored, which also keeps them out of the tab indexes below.
    if (name == "sheet" && sheets.size() < workbook_limits::kMaxFactEntries) {
      // The relationship id is r:id; a bare "id" of another namespace never appears on <sheet>.
      const char* id = FindAttribute(attributes, "id");
      const char* sheetName = FindAttribute(attributes, "name");
      const char* state = FindAttribute(attributes, "state");
      // Any state other than visible counts as hidden; a missing state counts as visible.
      sheets.push_back({sheetName != nullptr ? sheetName : "", id != nullptr ? id : "",
                        state != nullptr && std::string_view(state) != "visible"});
    } else if (name == "workbookPr") {
      dateSystem1904 = IsTrue(FindAttribute(attributes, "date1904"));
    } else if (name == "workbookView" && !viewSeen_) {
      // The first view is the one a spreadsheet program opens.
      viewSeen_ = true;
      const char* tab = FindAttribute(attributes, "activeTab");
      if (tab != nullptr) {
        const std::string_view text(tab);
        // If the number cannot be read, activeTab keeps its 0 and the first tab counts as active.
        std::from_chars(text.data(), text.data() + text.size(), activeTab);
      }
    }
  }
  void EndElement(std::string_view) override {}
  void Text(std::string_view) override {}

 private:
  bool viewSeen_ = false;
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
    // Without an id or a target the entry could not be looked up or resolved, so it is dropped; a
    // missing type is kept as empty and matches no suffix.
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

// Returns the first match, as a pointer into the vector that holds only while the vector is
// unchanged.
const Relationship* FindById(const std::vector<Relationship>& relationships,
                             const std::string& id) {
  for (const Relationship& relationship : relationships) {
    if (relationship.id == id)
      return &relationship;
  }
  return nullptr;
}

// Skips candidates whose part is not in the archive and goes on to the next, so a dangling
// relationship ends as an empty name and not as an error.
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

// Builds the path as a stack of segments. From xl/workbook.xml the folder gives [xl]; the target
// ../docs/./a.xml then pops xl, pushes docs, ignores the dot and pushes a.xml, which yields
// docs/a.xml. A .. at the root has nothing to pop and is ignored.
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
      // At the last segment slash equals the path size, so start moves past the end and the loop
      // stops.
      start = slash + 1;
    }
  };
  // A target with a leading slash starts from the package root, so the source folder is left out.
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
  ParseXmlPart(workbook, archive, kWorkbookPart);
  if (!archive.Contains(kWorkbookRelationships)) {
    throw WorkbookError("v balíku .xlsx chybí " + kWorkbookRelationships);
  }
  RelationshipsHandler rels;
  ParseXmlPart(rels, archive, kWorkbookRelationships);

  XlsxWorkbookInfo info;
  info.dateSystem1904 = workbook.dateSystem1904;
  std::size_t firstSheetTab = 0;
  for (std::size_t tab = 0; tab < workbook.sheets.size(); ++tab) {
    const SheetEntry& sheet = workbook.sheets[tab];
    const Relationship* relationship = FindById(rels.relationships, sheet.relationId);
    // Sheets whose relationship is missing, external or of another type, such as chart sheets, are
    // passed over but still use up a tab number.
    if (relationship == nullptr || relationship->external ||
        !EndsWith(relationship->type, "/worksheet")) {
      continue;
    }
    if (info.worksheetNames.empty()) {
      info.firstSheetPart = ResolvePartTarget(kWorkbookPart, relationship->target);
      info.firstSheetHidden = sheet.hidden;
      firstSheetTab = tab;
    }
    info.worksheetNames.push_back(sheet.name);
  }
  if (info.firstSheetPart.empty())
    throw WorkbookError("sešit .xlsx nemá žádný pracovní list");
  if (!archive.Contains(info.firstSheetPart)) {
    throw WorkbookError("v balíku .xlsx chybí jeho první list " +
                        QuoteForMessage(info.firstSheetPart));
  }
  // Both indexes count every kept sheet, not just worksheets. With a chart at tab 0 and the first
  // worksheet at tab 1, activeTab 1 gives false and activeTab 0 gives true. An index outside the
  // list gives false.
  info.anotherSheetActive =
      workbook.activeTab < workbook.sheets.size() && workbook.activeTab != firstSheetTab;
  info.sharedStringsPart = FindPartOfType(rels.relationships, "/sharedStrings", archive);
  info.stylesPart = FindPartOfType(rels.relationships, "/styles", archive);
  return info;
}

}  // namespace trasor
