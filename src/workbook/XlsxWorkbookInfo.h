#pragma once

#include <string>
#include <vector>

namespace trasor {

class ZipArchive;

// What xl/workbook.xml and its relationships say about the package.
struct XlsxWorkbookInfo {
  std::string firstSheetPart;     // "xl/worksheets/sheet1.xml"
  std::string sharedStringsPart;  // empty when the package has none
  std::string stylesPart;         // empty when the package has none
  bool dateSystem1904 = false;
  std::vector<std::string> worksheetNames;  // every worksheet in tab order, the first one read
  bool firstSheetHidden = false;            // state "hidden" or "veryHidden"
  bool anotherSheetActive = false;          // the workbook opens on another sheet (activeTab)
};

// The first worksheet is the first <sheet> of workbook.xml whose relationship is a worksheet
// (chart sheets are no worksheets). Throws WorkbookError when there is none.
XlsxWorkbookInfo ReadXlsxWorkbookInfo(ZipArchive& archive);

// A relationship target resolved against the folder of the part that names it: "worksheets/a.xml"
// from "xl/workbook.xml" is "xl/worksheets/a.xml", "/xl/a.xml" is "xl/a.xml", ".." climbs.
std::string ResolvePartTarget(const std::string& sourcePart, const std::string& target);

}  // namespace trasor
