/*
 * Opens a zip held in memory through libzip and feeds single entries, inflated, to a caller's
 * function. libzip reads the archive through CountingSource, whose running byte count Inflate sets
 * against the inflated bytes to bound their ratio. Stream finds and opens an entry, then runs
 * Inflate on the calling thread or, for a large part, on a second one that hands chunks over
 * through a ChunkRelay. During such a relayed read the second thread alone drives libzip and the
 * counters, and Stream joins it before it returns or throws; calls on one archive must not
 * overlap.
 */
#include "workbook/ZipArchive.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "workbook/ChunkRelay.h"
#include "workbook/WorkbookError.h"
#include "workbook/WorkbookLimits.h"

namespace trasor {

// The archive's bytes as a libzip source that counts every byte libzip reads from it.
struct ZipArchive::CountingSource {
  std::string_view bytes;
  std::uint64_t offset = 0;
  // Not reset by ZIP_SOURCE_OPEN, unlike the offset, so the difference of two readings is what
  // libzip read between them.
  std::uint64_t bytesRead = 0;
  zip_error_t error;

  static zip_int64_t Callback(void* state, void* data, zip_uint64_t length,
                              zip_source_cmd_t command);
};

namespace {

// Inflating a large part on its own thread (ZipArchive::Stream): parts from this size on, this
// many inflated chunks waiting at most.
constexpr zip_uint64_t kRelayedPartBytes = 1 << 20;
// A chunk is at most Inflate's 64 KiB buffer, so 16 of them waiting hold no more than 1 MiB.
constexpr std::size_t kRelayedChunks = 16;

// Ends the inflating thread once the reader has stopped.
struct ReaderStopped {};

struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Why libzip could not open the archive, in the user's words.
std::string ArchiveReason(int code) {
  // Each phrase completes the sentence "soubor je …" that the constructor starts, so a new one
  // must fit after those words.
  switch (code) {
    case ZIP_ER_NOZIP:
      return "poškozený nebo neúplný zip (chybí jeho závěrečný adresář)";
    case ZIP_ER_INCONS:
      return "poškozený nebo neúplný zip (jeho adresář si odporuje)";
    case ZIP_ER_MULTIDISK:
      return "část vícedílného zipu, kterou nelze přečíst samotnou";
    case ZIP_ER_MEMORY:
      return "zip, pro jehož otevření není dost paměti";
    default:
      return "poškozený nebo neúplný zip (chyba libzip č. " + std::to_string(code) + ")";
  }
}

// Why an entry could not be read to its end.
std::string EntryReason(int code) {
  // The phrases follow a colon after the part's name; "její" and "ona" agree with the feminine
  // "část" in Stream's and Inflate's messages.
  switch (code) {
    case ZIP_ER_CRC:
      return "nesouhlasí její kontrolní součet";
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
      return "její komprimovaná data jsou porušená";
    case ZIP_ER_EOF:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
      return "soubor končí dřív než ona";
    case ZIP_ER_COMPNOTSUPP:
      return "je komprimovaná metodou, kterou nelze přečíst";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
      return "je zašifrovaná";
    case ZIP_ER_MEMORY:
      return "není dost paměti";
    default:
      return "chyba libzip č. " + std::to_string(code);
  }
}

}  // namespace

zip_int64_t ZipArchive::CountingSource::Callback(void* state, void* data, zip_uint64_t length,
                                                 zip_source_cmd_t command) {
  auto* self = static_cast<CountingSource*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      self->offset = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      // The offset is capped at the size so that the unsigned subtraction cannot wrap; at the end
      // `left` is 0 and the read returns 0, which libzip takes as the end of the data.
      const std::uint64_t left =
          self->bytes.size() - std::min<std::uint64_t>(self->offset, self->bytes.size());
      const std::uint64_t count = std::min<std::uint64_t>(length, left);
      // An empty view may have a null data pointer, which memcpy must not be given even for zero
      // bytes.
      if (count > 0)
        std::memcpy(data, self->bytes.data() + self->offset, static_cast<std::size_t>(count));
      self->offset += count;
      self->bytesRead += count;
      return static_cast<zip_int64_t>(count);
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:  // the archive owns the state
      return 0;
    case ZIP_SOURCE_STAT: {
      // The macro checks that libzip's buffer can hold a zip_stat_t; if not, it sets the error and
      // yields null.
      auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &self->error);
      if (stat == nullptr)
        return -1;
      zip_stat_init(stat);
      stat->size = self->bytes.size();
      stat->comp_size = self->bytes.size();
      stat->comp_method = ZIP_CM_STORE;
      stat->encryption_method = ZIP_EM_NONE;
      // libzip regards only the fields flagged here as known, so a field filled in above needs its
      // flag too.
      stat->valid =
          ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&self->error, data, length);
    case ZIP_SOURCE_SEEK: {
      // Works out the new position from the start, the current offset or the end, as libzip asks,
      // and refuses one outside the bytes with a negative result and the error set.
      const zip_int64_t offset = zip_source_seek_compute_offset(self->offset, self->bytes.size(),
                                                                data, length, &self->error);
      if (offset < 0)
        return -1;
      self->offset = static_cast<std::uint64_t>(offset);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return static_cast<zip_int64_t>(self->offset);
    case ZIP_SOURCE_SUPPORTS:
      // The -1 ends the variadic list. Seek and tell must be in it, since libzip has to reach the
      // directory at the archive's end before it reads entries.
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
          ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
    default:
      // libzip fetches the reason with a later ZIP_SOURCE_ERROR command, so it has to be stored
      // before -1 is returned.
      zip_error_set(&self->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

ZipArchive::ZipArchive(std::string_view bytes) : source_(std::make_unique<CountingSource>()) {
  source_->bytes = bytes;
  zip_error_init(&source_->error);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source =
      zip_source_function_create(&CountingSource::Callback, source_.get(), &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    throw WorkbookError("soubor je " + ArchiveReason(ZIP_ER_MEMORY));
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (archive == nullptr) {
    // A successful open hands the source over to the archive; after a failed one it is still ours
    // to free.
    zip_source_free(source);
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    throw WorkbookError("soubor je " + ArchiveReason(code));
  }
  zip_error_fini(&error);
  archive_.reset(archive);
}

ZipArchive::~ZipArchive() {
  // Discarding the archive can still call Callback on source_, so it goes before the source's
  // error is released.
  archive_.reset();
  if (source_)
    zip_error_fini(&source_->error);
}

bool ZipArchive::Contains(const std::string& name) const {
  return zip_name_locate(archive_.get(), name.c_str(), ZIP_FL_NOCASE) >= 0;
}

void ZipArchive::Stream(const std::string& name,
                        const std::function<void(std::string_view)>& sink) {
  const zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), ZIP_FL_NOCASE);
  if (index < 0)
    throw WorkbookError("v balíku chybí část " + name);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
    throw WorkbookError("část " + name + " balíku je poškozená");
  }
  // The method counts only when its valid bit is set. Checking it before opening gives the
  // password message instead of a general failure to open.
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
    throw WorkbookError("část " + name + " balíku je zašifrovaná (chráněná heslem)");
  }
  // Taken before zip_fopen_index, because opening already reads the entry's local header from the
  // source.
  const std::uint64_t readBeforeEntry = source_->bytesRead;
  const std::unique_ptr<zip_file_t, EntryCloser> file(
      zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0));
  if (!file) {
    throw WorkbookError("část " + name + " balíku nelze otevřít: " +
                        EntryReason(zip_error_code_zip(zip_get_error(archive_.get()))));
  }
  // A large part is inflated on a thread of its own while this one reads it: the reader gets
  // the same chunks in the same order, and the same errors where they arise.
  const bool large = (stat.valid & ZIP_STAT_SIZE) != 0 && stat.size >= kRelayedPartBytes;
  // The declared size only picks the thread: an entry that states no size, or a false small one,
  // is inflated here under the same limits in Inflate.
  if (!large) {
    Inflate(file.get(), name, readBeforeEntry, sink);
    return;
  }
  ChunkRelay relay(kRelayedChunks);
  std::thread inflater;
  try {
    // The captured references point to Stream's locals, so each way out of Stream after this has
    // to join the thread first.
    inflater = std::thread([this, &file, &name, readBeforeEntry, &relay] {
      try {
        Inflate(file.get(), name, readBeforeEntry, [&relay](std::string_view chunk) {
          if (!relay.Put(chunk))
            throw ReaderStopped();
        });
        relay.Finish();
      } catch (const ReaderStopped&) {
      } catch (...) {
        // An exception leaving the thread's function would end the program, so it is handed to the
        // relay for the reading side.
        relay.Fail(std::current_exception());
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: the part is inflated as it is read.
    Inflate(file.get(), name, readBeforeEntry, sink);
    return;
  }
  try {
    while (std::optional<std::string> chunk = relay.Take()) {
      sink(*chunk);
      // The string is given up only after the sink is done with it; a sink that needs the bytes
      // later must copy them.
      relay.Return(std::move(*chunk));
    }
  } catch (...) {
    // Stop comes before join: the inflater's next Put then fails and ReaderStopped unwinds
    // Inflate, whereas joining first could wait on a full relay that nobody empties.
    relay.Stop();
    inflater.join();
    throw;
  }
  inflater.join();
}

void ZipArchive::Inflate(zip_file_t* file, const std::string& name, std::uint64_t readBeforeEntry,
                         const std::function<void(std::string_view)>& sink) {
  std::array<char, 64 * 1024> chunk;
  std::uint64_t inflated = 0;
  for (;;) {
    // Returns a negative count on failure and 0 at the end. libzip can compare the checksum only
    // once all data is read, so the sink may already have received chunks of a part that then
    // proves damaged.
    const zip_int64_t got = zip_fread(file, chunk.data(), chunk.size());
    if (got < 0) {
      throw WorkbookError("část " + name + " balíku je poškozená nebo neúplná: " +
                          EntryReason(zip_error_code_zip(zip_file_get_error(file))));
    }
    if (got == 0)
      break;
    inflated += static_cast<std::uint64_t>(got);
    // Kept for the archive's whole life, so reading the same part twice counts twice towards the
    // total limit.
    inflatedTotal_ += static_cast<std::uint64_t>(got);
    if (inflated > workbook_limits::kMaxEntryBytes ||
        inflatedTotal_ > workbook_limits::kMaxInflatedBytes) {
      throw WorkbookError("balík je příliš velký: část " + name + " se rozbalí nad limit");
    }
    // What libzip has read since the entry was opened: its header and compressed data so far.
    const std::uint64_t compressed = source_->bytesRead - readBeforeEntry;
    // The ratio is tested as a product, which needs no division, and the + 1 keeps the bound above
    // zero: with 999 bytes read, up to 1000 times the ratio may come out. Parts up to
    // kRatioFreeBytes are exempt, as short repetitive ones can compress very well.
    if (inflated > workbook_limits::kRatioFreeBytes &&
        inflated > (compressed + 1) * workbook_limits::kMaxInflationRatio) {
      throw WorkbookError("balík je příliš velký: část " + name +
                          " se rozbalí na mnohem víc než kterákoli část tabulky (zip bomba?)");
    }
    // Reached only after the limits have passed, so the sink never sees a chunk that goes over
    // them.
    sink(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
  }
}

std::string ZipArchive::ReadSmallPart(const std::string& name) {
  std::string content;
  // The size is checked before appending, so the string never grows past the limit; the exception
  // leaves through Stream, which stops and joins its thread if it has one.
  Stream(name, [&content, &name](std::string_view chunk) {
    if (content.size() + chunk.size() > workbook_limits::kMaxSmallPartBytes)
      throw WorkbookError("část " + name + " balíku je nečekaně velká");
    content.append(chunk);
  });
  return content;
}

}  // namespace trasor
