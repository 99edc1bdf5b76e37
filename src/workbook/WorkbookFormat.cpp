/*
 * Tells the format of a workbook from its bytes, cheapest test first: the compound file signature,
 * then the zip signatures. Only for a zip is the archive opened and its parts looked up. Bytes
 * without a known signature count as separated text, while a zip without a known part is refused.
 */
#include "workbook/WorkbookFormat.h"

#include "workbook/CompoundFile.h"
#include "workbook/WorkbookError.h"
#include "workbook/ZipArchive.h"

namespace trasor {

namespace {

constexpr std::string_view kZipSignature = "PK\x03\x04";
// Without it an archive that has no entries would be taken for separated text.
constexpr std::string_view kEmptyZipSignature = "PK\x05\x06";
constexpr std::string_view kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

// substr stops at the end of the text, so one shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool HasZipSignature(std::string_view bytes) {
  return StartsWith(bytes, kZipSignature) || StartsWith(bytes, kEmptyZipSignature);
}

WorkbookFormat DetectWorkbookFormat(std::string_view bytes) {
  if (HasCompoundFileSignature(bytes))
    return WorkbookFormat::kXls;
  if (!HasZipSignature(bytes))
    return WorkbookFormat::kCsv;
  ZipArchive archive(bytes);
  if (archive.Contains("xl/workbook.xml"))
    return WorkbookFormat::kXlsx;
  if (archive.Contains("mimetype")) {
    std::string mimeType = archive.ReadSmallPart("mimetype");
    while (!mimeType.empty() &&
           (mimeType.back() == '\n' || mimeType.back() == '\r' || mimeType.back() == ' ')) {
      mimeType.pop_back();
    }
    // The template type ("...spreadsheet-template") holds a spreadsheet all the same.
    if (StartsWith(mimeType, kOdsMimeType))
      return WorkbookFormat::kOds;
  }
  throw WorkbookError("soubor je zip, ale není to sešit .xlsx ani .ods");
}

}  // namespace trasor
