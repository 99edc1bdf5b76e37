/*
 * Works out, for each cell format of the styles part, whether it shows dates. The handler gathers
 * custom number formats and the format ids of the cellXfs entries during the parse, and the
 * constructor joins the two afterwards. Joining late means the order of the two lists in the XML
 * does not matter.
 */
#include "workbook/XlsxStyles.h"

#include <charconv>
#include <map>
#include <string>

#include "workbook/DateFormat.h"
#include "workbook/WorkbookLimits.h"
#include "workbook/XmlStreamParser.h"

namespace trasor {

namespace {

// Succeeds only if the whole text is a number, so 14x is refused.
bool ParseUnsigned(const char* text, unsigned& value) {
  if (text == nullptr)
    return false;
  const std::string_view view(text);
  const auto result = std::from_chars(view.data(), view.data() + view.size(), value);
  return result.ec == std::errc() && result.ptr == view.data() + view.size();
}

class StylesHandler : public XmlHandler {
 public:
  std::map<unsigned, bool> customFormatIsDate;
  std::vector<unsigned> cellFormatIds;

  void StartElement(std::string_view name, const char** attributes) override {
    if (name == "numFmt") {
      unsigned id = 0;
      const char* code = FindAttribute(attributes, "formatCode");
      if (ParseUnsigned(FindAttribute(attributes, "numFmtId"), id) && code != nullptr) {
        customFormatIsDate[id] = IsDateFormatCode(code);
      }
    } else if (name == "cellXfs") {
      inCellXfs_ = true;
    } else if (name == "xf" && inCellXfs_) {
      // Formats past the limit are dropped, and IsDateStyle then answers false for their indexes.
      if (cellFormatIds.size() >= workbook_limits::kMaxSharedStrings)
        return;
      unsigned id = 0;
      // An unreadable id still adds an entry, because cells refer to formats by position and a gap
      // would shift the later ones.
      cellFormatIds.push_back(ParseUnsigned(FindAttribute(attributes, "numFmtId"), id) ? id : 0);
    }
  }
  void EndElement(std::string_view name) override {
    if (name == "cellXfs")
      inCellXfs_ = false;
  }
  void Text(std::string_view) override {}

 private:
  bool inCellXfs_ = false;
};

}  // namespace

XlsxStyles::XlsxStyles(ZipArchive& archive, const std::string& part) {
  StylesHandler handler;
  ParseXmlPart(handler, archive, part);
  dateStyles_.reserve(handler.cellFormatIds.size());
  for (const unsigned formatId : handler.cellFormatIds) {
    const auto custom = handler.customFormatIsDate.find(formatId);
    // A custom definition wins over the built-in meaning of the same id.
    dateStyles_.push_back(custom != handler.customFormatIsDate.end()
                              ? custom->second
                              : IsBuiltInDateFormat(formatId));
  }
}

}  // namespace trasor
