#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trasor {

// An OLE2 compound file in memory, read through libgsf.
class CompoundFile {
 public:
  // Throws WorkbookError when the bytes are no readable compound file. The bytes must outlive it.
  explicit CompoundFile(std::string_view bytes);
  ~CompoundFile();
  CompoundFile(const CompoundFile&) = delete;
  CompoundFile& operator=(const CompoundFile&) = delete;

  // Whether the root storage lists a stream of that name, readable or not.
  bool HasStream(const char* name) const;
  // The whole stream of the root storage with that name; nullopt when there is none. Throws
  // WorkbookError when the stream is damaged.
  std::optional<std::vector<unsigned char>> ReadStream(const char* name) const;

 private:
  bool ListsStream(const char* name) const;

  std::size_t fileSize_ = 0;
  void* input_ = nullptr;   // GsfInput*
  void* infile_ = nullptr;  // GsfInfile*
};

// Whether the bytes start with the compound file signature.
bool HasCompoundFileSignature(std::string_view bytes);

}  // namespace trasor
