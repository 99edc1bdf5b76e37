#include "workbook/ReadWorkbook.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "workbook/CompoundFile.h"
#include "workbook/CsvReader.h"
#include "workbook/OdsReader.h"
#include "workbook/WorkbookError.h"
#include "workbook/WorkbookFormat.h"
#include "workbook/WorkbookLimits.h"
#include "workbook/XlsReader.h"
#include "workbook/XlsxReader.h"

namespace trasor {

namespace {

std::string ReadWholeFile(const std::string& path) {
  std::error_code status;
  if (std::filesystem::is_directory(path, status)) {
    throw WorkbookError("the workbook " + path + " cannot be opened: it is a folder");
  }
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    const int error = errno;
    throw WorkbookError("the workbook " + path + " cannot be opened: " +
                        (error != 0 ? std::strerror(error) : "unknown reason"));
  }
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 0)
    throw WorkbookError("the workbook " + path + " cannot be read (not a file?)");
  if (static_cast<std::uint64_t>(size) > workbook_limits::kMaxFileBytes) {
    throw WorkbookError("the workbook " + path + " is too large (over 256 MiB)");
  }
  file.seekg(0, std::ios::beg);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!file.read(bytes.data(), size)) {
    throw WorkbookError("the workbook " + path + " cannot be read");
  }
  return bytes;
}

}  // namespace

CellTable ReadWorkbookBytes(std::string_view bytes) {
  if (bytes.size() > workbook_limits::kMaxFileBytes) {
    throw WorkbookError("the workbook is too large (over 256 MiB)");
  }
  switch (DetectWorkbookFormat(bytes)) {
    case WorkbookFormat::kXls:
      return ReadXlsBytes(bytes);
    case WorkbookFormat::kXlsx:
      return ReadXlsxBytes(bytes);
    case WorkbookFormat::kOds:
      return ReadOdsBytes(bytes);
    case WorkbookFormat::kCsv:
      break;
  }
  return ReadCsvBytes(bytes);
}

CellTable ReadWorkbook(const std::string& path) {
  std::string bytes = ReadWholeFile(path);
  try {
    if (DetectWorkbookFormat(bytes) == WorkbookFormat::kXls) {
      // The workbook stream is a copy: free the file before its records make the table.
      std::vector<unsigned char> stream;
      {
        const CompoundFile file(bytes);
        stream = ReadXlsWorkbookStream(file);
      }
      std::string().swap(bytes);
      return ReadXlsWorkbookRecords(stream);
    }
    return ReadWorkbookBytes(bytes);
  } catch (const WorkbookError& error) {
    throw WorkbookError("the workbook " + path + " cannot be read: " + error.what());
  }
}

}  // namespace trasor
