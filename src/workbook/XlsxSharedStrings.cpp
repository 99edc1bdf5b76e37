/*
 * Collects the shared strings from parser events in document order, so a string's position in the
 * vector is its index in the table. Start tags open an item or a run, text gathers in the run, and
 * end tags decode it, join it to the item and store the item.
 */
#include "workbook/XlsxSharedStrings.h"

#include "workbook/WorkbookError.h"
#include "workbook/WorkbookLimits.h"
#include "workbook/XlsxEscapes.h"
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
        throw WorkbookError(
            "tabulka sdílených řetězců sešitu .xlsx je příliš velká (přes 16 milionů řetězců)");
      }
      inItem_ = true;
      current_.clear();
    } else if (name == "rPh") {
      ++phoneticDepth_;
    } else if (name == "t" && inItem_ && phoneticDepth_ == 0) {
      inText_ = true;
      run_.clear();
    }
  }
  void EndElement(std::string_view name) override {
    if (name == "si") {
      // An item without text is stored as an empty string, or later indexes would shift.
      strings.push_back(std::move(current_));
      current_.clear();
      inItem_ = false;
    } else if (name == "rPh") {
      if (phoneticDepth_ > 0)
        --phoneticDepth_;
    } else if (name == "t" && inText_) {
      // Each run is a string of its own: an escape never spans two runs.
      current_ += DecodeXlsxEscapes(std::move(run_));
      run_.clear();
      inText_ = false;
    }
  }
  void Text(std::string_view text) override {
    // One run can arrive in several pieces, so they are joined before any escape is decoded.
    if (inText_)
      run_.append(text);
  }

 private:
  std::string current_;
  std::string run_;
  bool inItem_ = false;
  bool inText_ = false;
  int phoneticDepth_ = 0;
};

}  // namespace

std::vector<std::string> ReadXlsxSharedStrings(ZipArchive& archive, const std::string& part) {
  SharedStringsHandler handler;
  ParseXmlPart(handler, archive, part);
  // A member is not moved implicitly on return; without std::move the whole table would be copied.
  return std::move(handler.strings);
}

}  // namespace trasor
