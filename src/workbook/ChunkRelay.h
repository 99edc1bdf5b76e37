#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trasor {

// Hands the chunks of one stream from the thread that makes them (inflating a package part) to
// the thread that reads them (parsing it), at most `depth` chunks waiting at a time. The reader
// gets the chunks as they were made, in their order and cut where they were cut, and the maker's
// error after the chunks made before it. Buffers go back and forth instead of being made anew.
class ChunkRelay {
 public:
  explicit ChunkRelay(std::size_t depth);

  // --- the maker's side --------------------------------------------------------------------
  // Hands on a copy of the chunk; waits while `depth` chunks wait. False once the reader has
  // stopped: the maker should end then.
  bool Put(std::string_view chunk);
  // No more chunks: the reader learns the end after the last one.
  void Finish();
  // The stream ends with this error: the reader gets it after the chunks handed on before.
  void Fail(std::exception_ptr error);

  // --- the reader's side -------------------------------------------------------------------
  // The next chunk; none at the end of the stream. Rethrows the maker's error in its place.
  std::optional<std::string> Take();
  // A chunk taken and read, for the maker to fill again.
  void Return(std::string chunk);
  // The reader wants no more: Put returns false from now on and waits no longer.
  void Stop();

 private:
  const std::size_t depth_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> waiting_;
  std::vector<std::string> spare_;
  bool finished_ = false;
  bool stopped_ = false;
  std::exception_ptr error_;
};

}  // namespace trasor
