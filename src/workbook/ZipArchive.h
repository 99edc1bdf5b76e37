#pragma once

#include <zip.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace trasor {

// A zip archive in memory (an .xlsx or .ods package). Entries are inflated in chunks with every
// size counted as it arrives: the sizes the archive declares are never trusted. The compressed
// bytes that an entry really takes are counted as libzip reads them from the archive, so that
// the inflation ratio is that of the bytes in the file, whatever the headers claim.
class ZipArchive {
 public:
  // Throws WorkbookError when the bytes are no readable zip archive. The bytes must outlive it.
  explicit ZipArchive(std::string_view bytes);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Entry names compare without regard to case, as spreadsheet programs do.
  bool Contains(const std::string& name) const;

  // Feeds the inflated bytes of the entry to `sink` chunk by chunk. Throws WorkbookError when the
  // entry is missing, damaged, or inflates beyond the limits (per entry, in total, or by ratio).
  void Stream(const std::string& name, const std::function<void(std::string_view)>& sink);

  // The whole entry, for a small part such as the mimetype; throws WorkbookError when the entry
  // inflates beyond workbook_limits::kMaxSmallPartBytes.
  std::string ReadSmallPart(const std::string& name);

 private:
  struct CountingSource;
  // Feeds the entry's inflated bytes to `sink`, counting them against the limits.
  void Inflate(zip_file_t* file, const std::string& name, std::uint64_t readBeforeEntry,
               const std::function<void(std::string_view)>& sink);
  struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
  };

  // Declared before the archive, which reads through it until it is discarded.
  std::unique_ptr<CountingSource> source_;
  std::unique_ptr<zip_t, ArchiveCloser> archive_;
  std::uint64_t inflatedTotal_ = 0;
};

}  // namespace trasor
