/*
 * Reads the package in order of dependency: the workbook info first, since it names the other
 * parts, then shared strings and styles, which the sheet reader takes as input. Facts about the
 * workbook as a whole are added to the sheet's result last.
 */
#include "workbook/XlsxReader.h"

#include "workbook/XlsxSharedStrings.h"
#include "workbook/XlsxSheetReader.h"
#include "workbook/XlsxStyles.h"
#include "workbook/XlsxWorkbookInfo.h"
#include "workbook/ZipArchive.h"

namespace trasor {

ReadResult ReadXlsx(ZipArchive& archive) {
  const XlsxWorkbookInfo info = ReadXlsxWorkbookInfo(archive);
  XlsxSharedStringTable sharedStrings;
  if (!info.sharedStringsPart.empty()) {
    sharedStrings.present = true;
    sharedStrings.strings = ReadXlsxSharedStrings(archive, info.sharedStringsPart);
  }
  const XlsxStyles styles =
      info.stylesPart.empty() ? XlsxStyles() : XlsxStyles(archive, info.stylesPart);
  ReadResult result =
      ReadXlsxSheet(archive, info.firstSheetPart, sharedStrings, styles, info.dateSystem1904);
  result.facts.sheetNames = info.worksheetNames;
  // An index into sheetNames, whose first entry is the worksheet read here.
  result.facts.sheetRead = 0;
  result.facts.sheetReadHidden = info.firstSheetHidden;
  result.facts.anotherSheetActive = info.anotherSheetActive;
  return result;
}

ReadResult ReadXlsxBytes(std::string_view bytes) {
  ZipArchive archive(bytes);
  return ReadXlsx(archive);
}

}  // namespace trasor
