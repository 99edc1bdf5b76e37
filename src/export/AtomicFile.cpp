#include "export/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include "export/ExportError.h"
#include "text/Utf8Text.h"

namespace trasor {

const char* CzechSystemReason(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return "složka neexistuje";
    case ENOTDIR:
      return "část cesty není složka";
    case EISDIR:
      return "je to složka";
    case EACCES:
    case EPERM:
      return "přístup odepřen";
    case EROFS:
      return "systém souborů je jen pro čtení";
    case ENOSPC:
      return "na disku není místo";
    case EDQUOT:
      return "překročena kvóta disku";
    case EFBIG:
      return "soubor by byl příliš velký";
    case ENAMETOOLONG:
      return "název je příliš dlouhý";
    case ELOOP:
      return "příliš mnoho symbolických odkazů";
    case EBUSY:
    case ETXTBSY:
      return "soubor je používán";
    case EIO:
      return "chyba čtení nebo zápisu na disk";
    case EMFILE:
    case ENFILE:
      return "příliš mnoho otevřených souborů";
    default:
      return nullptr;
  }
}

namespace {

[[noreturn]] void Fail(const std::string& path, int errorNumber) {
  throw ExportError(CannotWriteMessage(path, errorNumber));
}

// A name no other writer picks: the target's name, hidden, with a random part; beside the target
// so that the rename never crosses file systems.
std::string TemporaryName(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937_64 random{std::random_device{}()};
  constexpr std::size_t kNameBytes = 100;  // leaves room for the rest within 255 bytes
  const auto folder = target.parent_path();
  std::string name = ".";
  name += target.filename().string().substr(0, kNameBytes);
  for (const auto part :
       {static_cast<unsigned long long>(::getpid()), static_cast<unsigned long long>(counter++),
        static_cast<unsigned long long>(random() % 1000000000)}) {
    name += '.';
    name += std::to_string(part);
  }
  name += ".tmp";
  return folder.empty() ? name : (folder / name).string();
}

int CreateTemporary(const std::string& path, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryName(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0)
      return fd;
    if (errno != EEXIST)
      Fail(path, errno);
  }
  Fail(path, EEXIST);
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      Fail(path, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void SyncAndClose(int fd, const std::string& path) {
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    Fail(path, error);
  }
  if (::close(fd) != 0)
    Fail(path, errno);
}

// The rename is durable only once the folder's entry is on the disk. Some file systems cannot
// flush a folder; the file itself is complete by then, so that is no failure.
void SyncFolderOf(const std::string& path) {
  auto folder = std::filesystem::path(path).parent_path();
  if (folder.empty())
    folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    (void)::fsync(fd);
    ::close(fd);
  }
}

// The temporary file, removed unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) : target_(target) {
    CheckReplaceable(target);
    fd_ = CreateTemporary(target, path_);
    KeepModeOfTarget();
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0)
      ::close(fd_);
    if (!path_.empty())
      ::unlink(path_.c_str());
  }

  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }

  void CloseForOthers() {
    if (::close(fd_) != 0) {
      fd_ = -1;
      Fail(target_, errno);
    }
    fd_ = -1;
  }

  // Flushes what was written (through our descriptor or by name) and renames it over the target.
  void Commit() {
    if (fd_ < 0) {
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd_ < 0)
        Fail(target_, errno);
    }
    const int fd = fd_;
    fd_ = -1;
    SyncAndClose(fd, target_);
    if (::rename(path_.c_str(), target_.c_str()) != 0)
      Fail(target_, errno);
    path_.clear();
    SyncFolderOf(target_);
  }

 private:
  void KeepModeOfTarget() const {
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      (void)::fchmod(fd_, st.st_mode & 07777);
  }

  std::string target_;
  std::string path_;
  int fd_ = -1;
};

}  // namespace

std::string CannotWriteMessage(const std::string& path, const std::string& reason) {
  return "Soubor '" + ValidUtf8(path) + "' nelze zapsat: " + reason + ".";
}

std::string CannotWriteMessage(const std::string& path, int errorNumber) {
  const char* czech = CzechSystemReason(errorNumber);
  return CannotWriteMessage(
      path, czech != nullptr ? std::string(czech) : std::generic_category().message(errorNumber));
}

void CheckReplaceable(const std::string& path) {
  if (path.empty() || path.back() == '/')
    throw ExportError(CannotWriteMessage(path, "chybí název souboru"));
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0)
    return;
  // Caught before anything is created: a rename over a folder would fail only at the end.
  if (S_ISDIR(st.st_mode))
    Fail(path, EISDIR);
  // The rename needs only the folder's permission, so it would replace a file the user may
  // not write (mode 444, or another user's) and make it theirs; the shell's "> FILE" refuses
  // it, and so do we. A symbolic link is replaced, not written through, so its target's
  // permission does not matter.
  if (S_ISREG(st.st_mode) && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EPERM || errno == EROFS))
    Fail(path, errno);
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
  TemporaryFile file(path);
  WriteAll(file.Fd(), bytes, path);
  file.Commit();
}

void ReplaceFileWith(const std::string& path,
                     const std::function<void(const std::string& temporaryPath)>& write) {
  TemporaryFile file(path);
  file.CloseForOthers();
  write(file.Path());
  file.Commit();
}

}  // namespace trasor
