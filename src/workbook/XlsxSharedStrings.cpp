#include "workbook/XlsxSharedStrings.h"

#include "workbook/WorkbookError.h"
#include "workbook/WorkbookLimits.h"
#include "workbook/XmlStreamParser.h"
#include "workbook/ZipArchive.h"

namespace trasor {

namespace {

class SharedStringsHandler : public XmlHandler {
 public:
  std::vector<std::string> strings;

  void StartElement(std::string_view name, const char**) override {
    if (name == "si") {
      if (strings.size() >= workbook_limits::kMaxSharedStrings) {
        throw WorkbookError("the .xlsx shared string table is too large");
      }
      inItem_ = true;
      current_.clear();
    } else if (name == "rPh") {
      ++phoneticDepth_;
    } else if (name == "t" && inItem_ && phoneticDepth_ == 0) {
      inText_ = true;
    }
  }
  void EndElement(std::string_view name) override {
    if (name == "si") {
      strings.push_back(std::move(current_));
      current_.clear();
      inItem_ = false;
    } else if (name == "rPh") {
      if (phoneticDepth_ > 0)
        --phoneticDepth_;
    } else if (name == "t") {
      inText_ = false;
    }
  }
  void Text(std::string_view text) override {
    if (inText_)
      current_.append(text);
  }

 private:
  std::string current_;
  bool inItem_ = false;
  bool inText_ = false;
  int phoneticDepth_ = 0;
};

}  // namespace

std::vector<std::string> ReadXlsxSharedStrings(ZipArchive& archive, const std::string& part) {
  SharedStringsHandler handler;
  XmlStreamParser parser(handler, part);
  archive.Stream(part, [&parser](std::string_view chunk) { parser.Feed(chunk); });
  parser.Finish();
  return std::move(handler.strings);
}

}  // namespace trasor
