/*
 * Reads a stream in blocks of up to 64 KiB, so memory grows with the bytes received.
 */
#include "cli/StandardInput.h"

#include <algorithm>
#include <array>

namespace trasor::cli {

std::string ReadAtMost(std::istream& in, std::size_t limit) {
  std::string bytes;
  std::array<char, 1 << 16> chunk{};
  while (bytes.size() <= limit && in) {
    const std::size_t wanted = std::min(chunk.size(), limit + 1 - bytes.size());
    in.read(chunk.data(), static_cast<std::streamsize>(wanted));
    // The last read may be short; gcount tells how much of the chunk is fresh.
    bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
  }
  return bytes;
}

}  // namespace trasor::cli
