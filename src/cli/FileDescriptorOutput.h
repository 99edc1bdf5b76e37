#pragma once

#include <array>
#include <cstddef>
#include <streambuf>

namespace trasor::cli {

// Standard output for trasor-cli: a buffer over a file descriptor that remembers why a write
// failed (a full disk, a closed descriptor), so that a lost result is reported instead of ending
// in exit status 0. The C library's stdout is not used, so nothing is left for it to flush after
// Close.
class FileDescriptorOutput : public std::streambuf {
 public:
  explicit FileDescriptorOutput(int fd);
  FileDescriptorOutput(const FileDescriptorOutput&) = delete;
  FileDescriptorOutput& operator=(const FileDescriptorOutput&) = delete;

  // Writes what is buffered and closes the descriptor; false when any write or the close failed,
  // with the error number in Error(). A descriptor closed from the start fails the first write
  // (EBADF), and is no failure as long as nothing was to be written to it.
  bool Close();
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool WriteAll(const char* data, std::size_t size);

  int fd_;
  // The descriptor was not open when we started: its number may since name a workbook that a
  // reader opened, so it is neither written nor closed.
  bool closedFromStart_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_{};
};

}  // namespace trasor::cli
