#include "cli/StandardInput.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <vector>

namespace trasor::cli {

namespace {

// Pieces of this size are gathered and joined once at the end: a string grown by doubling would
// hold twice the limit at its last growth.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

std::optional<std::string> DescriptorFailure(int descriptor) {
  if (descriptor < 0)
    return std::nullopt;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0)
    return errno == EBADF ? std::optional<std::string>("standardní vstup je zavřený")
                          : std::nullopt;
  if (S_ISDIR(status.st_mode))
    return "standardní vstup je složka, ne sešit";
  return std::nullopt;
}

}  // namespace

StandardInputBytes ReadStandardInput(std::istream& in, int descriptor, std::size_t limit) {
  StandardInputBytes read;
  read.failure = DescriptorFailure(descriptor);
  if (read.failure)
    return read;
  std::vector<std::string> pieces;
  std::size_t total = 0;
  while (total <= limit && in) {
    std::string piece(std::min(kPieceBytes, limit + 1 - total), '\0');
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    piece.resize(static_cast<std::size_t>(in.gcount()));
    total += piece.size();
    if (!piece.empty())
      pieces.push_back(std::move(piece));
  }
  if (total > limit) {
    // The words of the reader's own refusal of a file that large.
    const std::string size =
        limit >= kPieceBytes ? std::to_string(limit >> 20) + " MiB" : std::to_string(limit) + " B";
    read.failure = "sešit je příliš velký (přes " + size + ")";
    return read;
  }
  read.bytes.reserve(total);
  for (std::string& piece : pieces) {
    read.bytes += piece;
    std::string().swap(piece);
  }
  return read;
}

}  // namespace trasor::cli
