/*
 * Makes a workbook, reads it back and retries once with the working files in another folder.
 * WriteWorkbookWhole calls the writer, which is to open its workbook through NewWorkbook, and then
 * judges the file with WorkbookPartsComplete, not by the writer's return alone. The returned errno
 * serves only to word the final error.
 */
#include "export/WholeWorkbook.h"

#include <expat.h>
#include <zip.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <vector>

#include "export/AtomicFile.h"
#include "export/ExportError.h"

namespace trasor {
namespace {

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
struct ParserFreer {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

// Parses the entry as XML whatever its name, so a workbook with an image in it would count as
// incomplete. The buffer is the caller's, reused for each part.
bool PartIsWellFormedXml(zip_t* archive, zip_uint64_t index, std::vector<char>& buffer) {
  const std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, index, 0));
  const std::unique_ptr<XML_ParserStruct, ParserFreer> parser(XML_ParserCreate(nullptr));
  if (!entry || !parser)
    return false;
  for (;;) {
    const zip_int64_t read = zip_fread(entry.get(), buffer.data(), buffer.size());
    if (read < 0)
      return false;
    // The empty read is still passed on as the final piece: only then does expat report a document
    // that stops before its root element is closed.
    const bool last = read == 0;
    if (XML_Parse(parser.get(), buffer.data(), static_cast<int>(read), last) != XML_STATUS_OK)
      return false;
    if (last)
      return true;
  }
}

bool DiskFull(int errorNumber) {
  return errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG;
}

}  // namespace

lxw_workbook* NewWorkbook(const std::string& temporaryPath, WorkingFiles where) {
  if (where == WorkingFiles::SystemTemporary)
    return workbook_new(temporaryPath.c_str());
  // A bare file name such as "trasa.xlsx" has an empty parent, which stands for the current
  // folder.
  std::filesystem::path folderPath = std::filesystem::path(temporaryPath).parent_path();
  if (folderPath.empty())
    folderPath = std::filesystem::path(".");
  std::string folder = folderPath.string();
  lxw_workbook_options options{};
  options.tmpdir = folder.data();  // the library keeps a copy of its own
  return workbook_new_opt(temporaryPath.c_str(), &options);
}

bool WorkbookPartsComplete(const std::string& file) {
  int error = 0;
  const std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(file.c_str(), ZIP_RDONLY, &error));
  if (!archive)
    return false;
  const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
  if (entries <= 0)
    return false;
  std::vector<char> buffer(1 << 16);
  for (zip_int64_t i = 0; i < entries; ++i) {
    if (!PartIsWellFormedXml(archive.get(), static_cast<zip_uint64_t>(i), buffer))
      return false;
  }
  return true;
}

void WriteWorkbookWhole(const std::string& temporaryPath, const std::string& path,
                        const std::function<int(WorkingFiles where)>& write) {
  // Stays 0 when the first attempt throws, so it then names no reason.
  int first = 0;
  try {
    first = write(WorkingFiles::SystemTemporary);
    if (WorkbookPartsComplete(temporaryPath))
      return;
  } catch (const ExportError&) {
    // Most often the library could not make its working files in /tmp at all: try beside.
  }
  // Outside the try: an ExportError from this attempt goes straight to the caller.
  const int second = write(WorkingFiles::BesideTarget);
  if (WorkbookPartsComplete(temporaryPath))
    return;
  // A full disk in the second attempt wins, otherwise the first attempt's errno counts: with
  // ENOSPC first and 0 second, the message names the full disk.
  const int errorNumber = DiskFull(second) ? second : first;
  throw ExportError(DiskFull(errorNumber) ? CannotWriteMessage(path, errorNumber)
                                          : CannotWriteMessage(path, "sešit se nezapsal celý"));
}

}  // namespace trasor
