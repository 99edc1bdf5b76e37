/*
 * Hashes a text to a starting slot and walks on to its entry or the first free slot; look-ups and
 * additions share this walk. Slots hold only a hash and an entry number, so growing the table
 * moves neither texts nor numbers.
 */
#include "data/TextIndex.h"

#include <functional>
#include <utility>

namespace trasor {

std::uint32_t TextIndex::HashOf(std::string_view text) {
  const std::size_t hash = std::hash<std::string_view>{}(text);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::size_t TextIndex::SlotFor(std::string_view text, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  // Ends only because a free slot always remains; callers must ensure the table is not empty. The
  // mask wraps the walk from the last slot to the first.
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.entry < 0 ||
        (slot.hash == hash && texts_[static_cast<std::size_t>(slot.entry)] == text))
      return i;
  }
}

int TextIndex::Find(std::string_view text) const {
  if (slots_.empty())
    return kAbsent;
  const Slot& slot = slots_[SlotFor(text, HashOf(text))];
  return slot.entry < 0 ? kAbsent : numbers_[static_cast<std::size_t>(slot.entry)];
}

bool TextIndex::Add(std::string_view text, int number) {
  // The returned number cannot tell a new text from one already holding the same number, but the
  // size can.
  const std::size_t before = texts_.size();
  FindOrAdd(text, number);
  return texts_.size() > before;
}

int TextIndex::FindOrAdd(std::string_view text, int number) {
  // Must precede taking the slot reference, which a rehash would invalidate. With 16 slots, the
  // ninth text gives 18 > 16 and doubles the table.
  if ((texts_.size() + 1) * 2 > slots_.size())
    Rehash(slots_.empty() ? 16 : slots_.size() * 2);
  const std::uint32_t hash = HashOf(text);
  Slot& slot = slots_[SlotFor(text, hash)];
  if (slot.entry >= 0)
    return numbers_[static_cast<std::size_t>(slot.entry)];
  slot.hash = hash;
  slot.entry = static_cast<int>(texts_.size());
  texts_.emplace_back(text);
  numbers_.push_back(number);
  return number;
}

// The table keeps its size: a list cleared is mostly filled again as far (BuildNodes).
void TextIndex::Clear() {
  for (Slot& slot : slots_)
    slot = Slot{};
  texts_.clear();
  numbers_.clear();
}

void TextIndex::Reserve(std::size_t texts) {
  std::size_t slotCount = 16;
  while (slotCount < texts * 2)
    slotCount *= 2;
  if (slotCount > slots_.size())
    Rehash(slotCount);
  texts_.reserve(texts);
  numbers_.reserve(texts);
}

void TextIndex::Rehash(std::size_t slotCount) {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slotCount));
  const std::size_t mask = slotCount - 1;
  for (const Slot& slot : old) {
    if (slot.entry < 0)
      continue;
    // Entries are distinct, so the stored hash suffices and no text is compared.
    std::size_t i = slot.hash & mask;
    while (slots_[i].entry >= 0)
      i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace trasor
