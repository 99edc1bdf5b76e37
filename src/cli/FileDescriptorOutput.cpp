/*
 * Buffers stream output and hands it to write(). Both overflow and sync drain the buffer through
 * WriteAll, which keeps the first error number and refuses further writes after it. Close comes
 * last, flushing before it gives up the descriptor.
 */
#include "cli/FileDescriptorOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace trasor::cli {

FileDescriptorOutput::FileDescriptorOutput(int fd)
    : fd_(fd), closedFromStart_(::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool FileDescriptorOutput::WriteAll(const char* data, std::size_t size) {
  if (error_ != 0)
    return false;
  if (size == 0)
    return true;
  if (closedFromStart_) {
    error_ = EBADF;
    return false;
  }
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      // A write of 0 bytes sets no errno, so EIO is recorded and the loop ends.
      error_ = written < 0 ? errno : EIO;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

int FileDescriptorOutput::sync() {
  const bool ok = WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // Resets the buffer even after a failure, dropping what could not be written.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return ok ? 0 : -1;
}

FileDescriptorOutput::int_type FileDescriptorOutput::overflow(int_type c) {
  if (sync() != 0)
    return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

bool FileDescriptorOutput::Close() {
  const bool flushed = sync() == 0;
  if (!closedFromStart_ && ::close(fd_) != 0 && error_ == 0)
    error_ = errno;
  return flushed && error_ == 0;
}

}  // namespace trasor::cli
