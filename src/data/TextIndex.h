#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trasor {

// Texts to numbers (places in a list), for the lists that look texts up once per batch line: an
// open table of the texts' hashes beside the texts themselves, so that a look-up touches two
// arrays instead of a chain of nodes. Texts compare exactly, byte by byte.
class TextIndex {
 public:
  static constexpr int kAbsent = -1;

  // The number of the text, or kAbsent.
  int Find(std::string_view text) const;
  // Adds the text with its number; a text already present keeps its number (false is returned).
  bool Add(std::string_view text, int number);
  // The number the text holds: its own when present, else `number`, which it gets.
  int FindOrAdd(std::string_view text, int number);
  void Clear();
  // Room for this many texts without growing.
  void Reserve(std::size_t texts);
  std::size_t Size() const { return texts_.size(); }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    int entry = -1;  // into texts_ and numbers_; -1 while free
  };

  static std::uint32_t HashOf(std::string_view text);
  // The slot that holds the text, or the free one where it would go.
  std::size_t SlotFor(std::string_view text, std::uint32_t hash) const;
  void Rehash(std::size_t slotCount);

  std::vector<Slot> slots_;  // a power of two, at most half of them taken
  std::vector<std::string> texts_;
  std::vector<int> numbers_;
};

}  // namespace trasor
