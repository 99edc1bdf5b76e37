#pragma once

#include <string>
#include <vector>

namespace trasor {

class ZipArchive;

// Which cell formats (the s attribute of a cell, an index into <cellXfs>) show dates.
class XlsxStyles {
 public:
  XlsxStyles() = default;
  // The styles part of the package. Throws WorkbookError on damaged XML.
  XlsxStyles(ZipArchive& archive, const std::string& part);

  bool IsDateStyle(unsigned styleIndex) const {
    return styleIndex < dateStyles_.size() && dateStyles_[styleIndex];
  }

 private:
  std::vector<bool> dateStyles_;
};

}  // namespace trasor
