#pragma once

#include <string_view>
#include <vector>

namespace trasor {

// Which cell formats (the s attribute of a cell, an index into <cellXfs>) show dates.
class XlsxStyles {
 public:
  XlsxStyles() = default;
  // Throws WorkbookError on damaged XML.
  explicit XlsxStyles(std::string_view stylesXml);

  bool IsDateStyle(unsigned styleIndex) const {
    return styleIndex < dateStyles_.size() && dateStyles_[styleIndex];
  }

 private:
  std::vector<bool> dateStyles_;
};

}  // namespace trasor
