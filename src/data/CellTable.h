#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace trasor {

using CellRow = std::vector<std::string>;

// A table of text cells, row 0 first. Rows may differ in length; a cell that a row does not
// have reads as the empty text (see CellAt).
//
// A row that a worksheet repeats (an .ods row with a repeat count of a million) is held once and
// shared by every row that repeats it: the table's memory grows with the rows a file spells out,
// not with the rows it names. An ordinary table, whose rows are all appended one by one, keeps
// every row in place and pays nothing for this: the map from rows to stored rows exists only
// once a row has been appended repeated.
//
// Reading never copies. Writing goes through MutableRow, which first gives a shared row a copy
// of its own, or through EditEveryRow, which changes each stored row once for all the rows that
// share it.
class CellTable {
 public:
  class ConstIterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = CellRow;
    using difference_type = std::ptrdiff_t;
    using pointer = const CellRow*;
    using reference = const CellRow&;

    ConstIterator() = default;
    ConstIterator(const CellTable* table, std::size_t row) : table_(table), row_(row) {}

    reference operator*() const { return (*table_)[row_]; }
    pointer operator->() const { return &(*table_)[row_]; }
    reference operator[](difference_type n) const { return *(*this + n); }

    ConstIterator& operator++() {
      ++row_;
      return *this;
    }
    ConstIterator operator++(int) {
      ConstIterator before = *this;
      ++row_;
      return before;
    }
    ConstIterator& operator--() {
      --row_;
      return *this;
    }
    ConstIterator operator--(int) {
      ConstIterator before = *this;
      --row_;
      return before;
    }
    ConstIterator& operator+=(difference_type n) {
      row_ = static_cast<std::size_t>(static_cast<difference_type>(row_) + n);
      return *this;
    }
    ConstIterator& operator-=(difference_type n) { return *this += -n; }
    friend ConstIterator operator+(ConstIterator it, difference_type n) { return it += n; }
    friend ConstIterator operator+(difference_type n, ConstIterator it) { return it += n; }
    friend ConstIterator operator-(ConstIterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const ConstIterator& a, const ConstIterator& b) {
      return static_cast<difference_type>(a.row_) - static_cast<difference_type>(b.row_);
    }
    friend bool operator==(const ConstIterator& a, const ConstIterator& b) {
      return a.row_ == b.row_;
    }
    friend std::strong_ordering operator<=>(const ConstIterator& a, const ConstIterator& b) {
      return a.row_ <=> b.row_;
    }

   private:
    const CellTable* table_ = nullptr;
    std::size_t row_ = 0;
  };

  using value_type = CellRow;
  using size_type = std::size_t;
  using const_iterator = ConstIterator;
  using iterator = ConstIterator;  // rows are changed through MutableRow, never through iteration

  CellTable() = default;
  CellTable(std::initializer_list<CellRow> rows) : stored_(rows) {}
  explicit CellTable(std::vector<CellRow> rows) : stored_(std::move(rows)) {}
  // `count` rows, each `row`: held once.
  explicit CellTable(std::size_t count, const CellRow& row = {}) { AppendRepeated(row, count); }

  std::size_t size() const { return shared() ? storedOf_.size() : stored_.size(); }
  bool empty() const { return size() == 0; }

  const CellRow& operator[](std::size_t row) const {
    return shared() ? stored_[storedOf_[row]] : stored_[row];
  }
  // Throws std::out_of_range for a row the table does not have.
  const CellRow& at(std::size_t row) const;
  const CellRow& front() const { return (*this)[0]; }
  const CellRow& back() const { return (*this)[size() - 1]; }
  ConstIterator begin() const { return {this, 0}; }
  ConstIterator end() const { return {this, size()}; }

  void push_back(CellRow row) { AppendRepeated(std::move(row), 1); }
  template <class... Args>
  void emplace_back(Args&&... args) {
    push_back(CellRow(std::forward<Args>(args)...));
  }
  // `count` rows, each `row`, held once however many they are.
  void AppendRepeated(CellRow row, std::size_t count);

  // The row to write into. A row that others share first gets a copy of its own, so that a write
  // changes this row alone.
  CellRow& MutableRow(std::size_t row);
  // Whether other rows share this row's cells (MutableRow would copy them).
  bool IsShared(std::size_t row) const { return shared() && uses_[storedOf_[row]] > 1; }
  // Calls `edit` once on every stored row: an edit that every row is to get (all rows to one
  // width, say) then costs a shared row one call however many rows share it.
  template <class Edit>
  void EditEveryRow(Edit edit) {
    for (CellRow& row : stored_)
      edit(row);
  }
  // The rows that the table holds in memory: size() for an ordinary table, fewer where rows are
  // shared.
  std::size_t StoredRowCount() const { return stored_.size(); }

  void pop_back();
  // Appends empty rows (held once) or removes rows from the end.
  void resize(std::size_t rows);
  void reserve(std::size_t rows);
  void clear();
  void swap(CellTable& other) noexcept;

  friend bool operator==(const CellTable& a, const CellTable& b);

 private:
  using StoredIndex = std::uint32_t;  // a worksheet has at most 1,048,576 rows
  static constexpr std::size_t kMaxSharedRows = std::numeric_limits<StoredIndex>::max();

  bool shared() const { return !storedOf_.empty(); }
  // Starts the map from rows to stored rows: each row so far its own stored row.
  void StartSharing();

  std::vector<CellRow> stored_;
  // By row, the stored row that holds its cells; empty while every row is stored in its place.
  std::vector<StoredIndex> storedOf_;
  // By stored row, how many rows it holds the cells of (kept while storedOf_ is not empty).
  std::vector<StoredIndex> uses_;
};

inline void CellTable::StartSharing() {
  if (stored_.size() > kMaxSharedRows)
    throw std::length_error("CellTable: too many rows to share");
  storedOf_.reserve(stored_.size() + 1);
  for (std::size_t row = 0; row < stored_.size(); ++row)
    storedOf_.push_back(static_cast<StoredIndex>(row));
  uses_.assign(stored_.size(), 1);
}

inline void CellTable::AppendRepeated(CellRow row, std::size_t count) {
  if (count == 0)
    return;
  if (count == 1 && !shared()) {
    stored_.push_back(std::move(row));
    return;
  }
  if (!shared())
    StartSharing();
  if (count > kMaxSharedRows - storedOf_.size())
    throw std::length_error("CellTable: too many rows to share");
  const auto index = static_cast<StoredIndex>(stored_.size());
  stored_.push_back(std::move(row));
  uses_.push_back(static_cast<StoredIndex>(count));
  storedOf_.insert(storedOf_.end(), count, index);
}

inline const CellRow& CellTable::at(std::size_t row) const {
  if (row >= size())
    throw std::out_of_range("CellTable: no row " + std::to_string(row));
  return (*this)[row];
}

inline CellRow& CellTable::MutableRow(std::size_t row) {
  if (!shared())
    return stored_[row];
  StoredIndex& index = storedOf_[row];
  if (uses_[index] > 1) {
    --uses_[index];
    stored_.push_back(stored_[index]);
    uses_.push_back(1);
    index = static_cast<StoredIndex>(stored_.size() - 1);
  }
  return stored_[index];
}

inline void CellTable::pop_back() {
  if (!shared()) {
    stored_.pop_back();
    return;
  }
  const StoredIndex index = storedOf_.back();
  storedOf_.pop_back();
  // A stored row that no row uses any more is dropped when it is the last one; one in the middle
  // stays until the table is cleared (it is never read).
  if (--uses_[index] == 0 && index + std::size_t{1} == stored_.size()) {
    stored_.pop_back();
    uses_.pop_back();
  }
  if (storedOf_.empty())
    clear();
}

inline void CellTable::resize(std::size_t rows) {
  while (size() > rows)
    pop_back();
  if (rows == size())
    return;
  if (shared()) {
    AppendRepeated(CellRow(), rows - size());
  } else {
    // An ordinary table stays one whose rows are all stored in place.
    stored_.resize(rows);
  }
}

inline void CellTable::reserve(std::size_t rows) {
  if (shared())
    storedOf_.reserve(rows);
  else
    stored_.reserve(rows);
}

inline void CellTable::clear() {
  stored_.clear();
  storedOf_.clear();
  uses_.clear();
}

inline void CellTable::swap(CellTable& other) noexcept {
  stored_.swap(other.stored_);
  storedOf_.swap(other.storedOf_);
  uses_.swap(other.uses_);
}

inline bool operator==(const CellTable& a, const CellTable& b) {
  if (!a.shared() && !b.shared())
    return a.stored_ == b.stored_;
  if (a.size() != b.size())
    return false;
  for (std::size_t row = 0; row < a.size(); ++row) {
    if (a[row] != b[row])
      return false;
  }
  return true;
}

inline void swap(CellTable& a, CellTable& b) noexcept {
  a.swap(b);
}

inline const std::string& CellAt(const CellTable& table, std::size_t row, std::size_t column) {
  static const std::string empty;
  if (row >= table.size())
    return empty;
  const CellRow& cells = table[row];
  return column < cells.size() ? cells[column] : empty;
}

}  // namespace trasor
