#include "workbook/XlsxReader.h"

#include "workbook/XlsxSharedStrings.h"
#include "workbook/XlsxSheetReader.h"
#include "workbook/XlsxStyles.h"
#include "workbook/XlsxWorkbookInfo.h"
#include "workbook/ZipArchive.h"

namespace trasor {

CellTable ReadXlsx(ZipArchive& archive) {
  const XlsxWorkbookInfo info = ReadXlsxWorkbookInfo(archive);
  const std::vector<std::string> sharedStrings =
      info.sharedStringsPart.empty() ? std::vector<std::string>()
                                     : ReadXlsxSharedStrings(archive, info.sharedStringsPart);
  const XlsxStyles styles =
      info.stylesPart.empty() ? XlsxStyles() : XlsxStyles(archive.Read(info.stylesPart));
  return ReadXlsxSheet(archive, info.firstSheetPart, sharedStrings, styles, info.dateSystem1904);
}

CellTable ReadXlsxBytes(std::string_view bytes) {
  ZipArchive archive(bytes);
  return ReadXlsx(archive);
}

}  // namespace trasor
