#include "workbook/CompoundFile.h"

#include <gsf/gsf.h>

#include <cstring>
#include <mutex>

#include "workbook/WorkbookError.h"

namespace trasor {

namespace {

constexpr std::string_view kSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::size_t kReadChunk = 1u << 20;

void IgnoreLogMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void InitialiseGsfOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    gsf_init();
    // A damaged file makes libgsf log warnings and assertion messages on stderr (some without a
    // log domain); the reader reports the damage itself, as a WorkbookError.
    for (const char* domain :
         {static_cast<const char*>(nullptr), "libgsf", "libgsf:msole", "GLib-GObject"}) {
      g_log_set_handler(
          domain,
          static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
          &IgnoreLogMessage, nullptr);
    }
  });
}

GsfInfile* AsInfile(void* p) {
  return static_cast<GsfInfile*>(p);
}

}  // namespace

bool HasCompoundFileSignature(std::string_view bytes) {
  return bytes.substr(0, kSignature.size()) == kSignature;
}

CompoundFile::CompoundFile(std::string_view bytes) : fileSize_(bytes.size()) {
  InitialiseGsfOnce();
  GsfInput* input = gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                         static_cast<gsf_off_t>(bytes.size()), FALSE);
  if (input == nullptr)
    throw WorkbookError("složený soubor OLE2 nelze otevřít (nedostatek paměti)");
  input_ = input;
  GError* error = nullptr;
  GsfInfile* infile = gsf_infile_msole_new(input, &error);
  if (infile == nullptr) {
    // libgsf's own reason is English and says no more than this.
    if (error != nullptr)
      g_error_free(error);
    g_object_unref(input);
    input_ = nullptr;
    throw WorkbookError(
        "soubor je poškozený nebo neúplný sešit .xls (jeho složený soubor OLE2 nelze přečíst)");
  }
  infile_ = infile;
}

CompoundFile::~CompoundFile() {
  if (infile_ != nullptr)
    g_object_unref(infile_);
  if (input_ != nullptr)
    g_object_unref(input_);
}

bool CompoundFile::HasStream(const char* name) const {
  return ListsStream(name);
}

bool CompoundFile::ListsStream(const char* name) const {
  const int count = gsf_infile_num_children(AsInfile(infile_));
  for (int i = 0; i < count; ++i) {
    const char* listed = gsf_infile_name_by_index(AsInfile(infile_), i);
    if (listed != nullptr && std::strcmp(listed, name) == 0)
      return true;
  }
  return false;
}

std::optional<std::vector<unsigned char>> CompoundFile::ReadStream(const char* name) const {
  GsfInput* child = gsf_infile_child_by_name(AsInfile(infile_), name);
  if (child == nullptr) {
    // Listed but not to be opened: its sector chain is broken (cut short, or a cycle).
    if (ListsStream(name)) {
      throw WorkbookError(std::string("proud ") + name +
                          " složeného souboru je poškozený (přerušený řetězec sektorů)");
    }
    return std::nullopt;
  }
  const gsf_off_t size = gsf_input_size(child);
  // No stream is larger than the file that holds it.
  if (size < 0 || static_cast<std::uint64_t>(size) > fileSize_) {
    g_object_unref(child);
    throw WorkbookError(std::string("proud ") + name + " složeného souboru je poškozený");
  }
  std::vector<unsigned char> content(static_cast<std::size_t>(size));
  std::size_t at = 0;
  while (at < content.size()) {
    const std::size_t piece = std::min(kReadChunk, content.size() - at);
    if (gsf_input_read(child, piece, content.data() + at) == nullptr) {
      g_object_unref(child);
      throw WorkbookError(std::string("proud ") + name +
                          " složeného souboru je poškozený nebo neúplný");
    }
    at += piece;
  }
  g_object_unref(child);
  return content;
}

}  // namespace trasor
