#include "workbook/WorkbookFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "workbook/WorkbookError.h"
#include "workbook/WorkbookLimits.h"

namespace trasor {

namespace {

constexpr std::size_t kReadChunkBytes = 1u << 20;  // growth step when the file grows

std::string SystemReason(int error) {
  switch (error) {
    case ENOENT:
      return "soubor neexistuje";
    case ENOTDIR:
      return "cesta vede přes něco, co není složka";
    case EACCES:
    case EPERM:
      return "chybí oprávnění soubor číst";
    case ELOOP:
      return "cesta obsahuje smyčku symbolických odkazů";
    case ENAMETOOLONG:
      return "cesta je příliš dlouhá";
    case EISDIR:
      return "je to složka, není soubor";
    case EIO:
      return "chyba vstupu a výstupu při čtení souboru";
    case EMFILE:
    case ENFILE:
      return "je otevřeno příliš mnoho souborů";
    case ENOMEM:
      return "nedostatek paměti";
    default:
      return "systémová chyba č. " + std::to_string(error);
  }
}

[[noreturn]] void ThrowSystemError(int error) {
  throw WorkbookError(SystemReason(error));
}

// Why something that is no regular file cannot be a workbook.
[[noreturn]] void ThrowNoFile(mode_t mode) {
  if (S_ISDIR(mode))
    throw WorkbookError("je to složka, není soubor");
  if (S_ISFIFO(mode))
    throw WorkbookError("je to roura (FIFO), není soubor");
  if (S_ISSOCK(mode))
    throw WorkbookError("je to soket, není soubor");
  if (S_ISCHR(mode) || S_ISBLK(mode))
    throw WorkbookError("je to zařízení, není soubor");
  throw WorkbookError("není soubor");
}

[[noreturn]] void ThrowTooLarge() {
  throw WorkbookError("soubor je příliš velký (přes 256 MiB)");
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { ::close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string ReadWorkbookFile(const std::string& path) {
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0)
    ThrowSystemError(errno);
  if (!S_ISREG(named.st_mode))
    ThrowNoFile(named.st_mode);
  // O_NONBLOCK: should the name have been swapped for a FIFO since, opening it does not wait for
  // a writer; the check on the descriptor below then refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    ThrowSystemError(errno);
  const Descriptor file(fd);
  struct stat opened {};
  if (::fstat(file.get(), &opened) != 0)
    ThrowSystemError(errno);
  if (!S_ISREG(opened.st_mode))
    ThrowNoFile(opened.st_mode);
  if (static_cast<std::uint64_t>(opened.st_size) > workbook_limits::kMaxFileBytes)
    ThrowTooLarge();

  // The size is a hint: the file may change while it is read, so read to its end, bounded. One
  // byte more than the size leaves room to see that it grew.
  std::string bytes(static_cast<std::size_t>(opened.st_size) + 1, '\0');
  std::size_t at = 0;
  for (;;) {
    if (at == bytes.size()) {
      if (at > workbook_limits::kMaxFileBytes)
        ThrowTooLarge();
      bytes.resize(at + std::max(at, kReadChunkBytes));
    }
    const ssize_t got = ::read(file.get(), bytes.data() + at, bytes.size() - at);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      ThrowSystemError(errno);
    }
    if (got == 0)
      break;
    at += static_cast<std::size_t>(got);
  }
  if (at > workbook_limits::kMaxFileBytes)
    ThrowTooLarge();
  bytes.resize(at);
  return bytes;
}

}  // namespace trasor
