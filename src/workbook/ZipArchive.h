#pragma once

#include <zip.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace trasor {

// A zip archive in memory (an .xlsx or .ods package). Entries are inflated in chunks with every
// size counted as it arrives: the sizes the archive declares are never trusted.
class ZipArchive {
 public:
  // Throws WorkbookError when the bytes are no readable zip archive. The bytes must outlive it.
  explicit ZipArchive(std::string_view bytes);

  // Entry names compare without regard to case, as spreadsheet programs do.
  bool Contains(const std::string& name) const;

  // Feeds the inflated bytes of the entry to `sink` chunk by chunk. Throws WorkbookError when the
  // entry is missing, damaged, or inflates beyond the limits (per entry, in total, or by ratio).
  void Stream(const std::string& name, const std::function<void(std::string_view)>& sink);

  // The whole entry, for the small parts of a package.
  std::string Read(const std::string& name);

 private:
  struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
  };

  std::unique_ptr<zip_t, ArchiveCloser> archive_;
  std::uint64_t inflatedTotal_ = 0;
};

}  // namespace trasor
