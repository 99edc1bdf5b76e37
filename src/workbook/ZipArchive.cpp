#include "workbook/ZipArchive.h"

#include <array>

#include "workbook/WorkbookError.h"
#include "workbook/WorkbookLimits.h"

namespace trasor {

namespace {

struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

std::string ZipErrorText(zip_error_t* error) {
  const char* text = zip_error_strerror(error);
  return text != nullptr ? text : "unknown zip error";
}

}  // namespace

ZipArchive::ZipArchive(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    const std::string reason = ZipErrorText(&error);
    zip_error_fini(&error);
    throw WorkbookError("the zip archive cannot be opened: " + reason);
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (archive == nullptr) {
    zip_source_free(source);
    const std::string reason = ZipErrorText(&error);
    zip_error_fini(&error);
    throw WorkbookError("the file is a damaged zip archive: " + reason);
  }
  zip_error_fini(&error);
  archive_.reset(archive);
}

bool ZipArchive::Contains(const std::string& name) const {
  return zip_name_locate(archive_.get(), name.c_str(), ZIP_FL_NOCASE) >= 0;
}

void ZipArchive::Stream(const std::string& name,
                        const std::function<void(std::string_view)>& sink) {
  const zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), ZIP_FL_NOCASE);
  if (index < 0)
    throw WorkbookError("the package has no part " + name);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
    throw WorkbookError("the part " + name + " of the package is damaged");
  }
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
    throw WorkbookError("the part " + name + " of the package is encrypted");
  }
  const std::uint64_t compressed =
      (stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? std::uint64_t{stat.comp_size} : 0;
  const std::unique_ptr<zip_file_t, EntryCloser> file(
      zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0));
  if (!file) {
    throw WorkbookError("the part " + name + " of the package cannot be opened: " +
                        ZipErrorText(zip_get_error(archive_.get())));
  }
  std::array<char, 64 * 1024> chunk;
  std::uint64_t inflated = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
    if (got < 0) {
      throw WorkbookError("the part " + name + " of the package is damaged or truncated: " +
                          ZipErrorText(zip_file_get_error(file.get())));
    }
    if (got == 0)
      break;
    inflated += static_cast<std::uint64_t>(got);
    inflatedTotal_ += static_cast<std::uint64_t>(got);
    if (inflated > workbook_limits::kMaxEntryBytes ||
        inflatedTotal_ > workbook_limits::kMaxInflatedBytes) {
      throw WorkbookError("the package is too large: " + name + " inflates beyond the limit");
    }
    if (inflated > workbook_limits::kRatioFreeBytes &&
        inflated > (compressed + 1) * workbook_limits::kMaxInflationRatio) {
      throw WorkbookError("the package is too large: " + name +
                          " inflates far more than any spreadsheet part (a zip bomb?)");
    }
    sink(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
  }
}

std::string ZipArchive::Read(const std::string& name) {
  std::string content;
  Stream(name, [&content](std::string_view chunk) { content.append(chunk); });
  return content;
}

}  // namespace trasor
