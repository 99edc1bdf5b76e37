/*
 * Passes string buffers between a maker and a reader thread through a bounded queue, with one
 * mutex guarding all changing state. Put fills a spare buffer and queues it, Take moves it out,
 * and Return puts it back among the spares. One condition variable serves both waits.
 */
#include "workbook/ChunkRelay.h"

#include <utility>

namespace trasor {

ChunkRelay::ChunkRelay(std::size_t depth) : depth_(depth) {}

bool ChunkRelay::Put(std::string_view chunk) {
  std::string buffer;
  {
    std::lock_guard lock(mutex_);
    if (!spare_.empty()) {
      buffer = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  // Copied outside the lock, so that the reader takes and returns chunks meanwhile.
  buffer.assign(chunk);
  std::unique_lock lock(mutex_);
  // With depth 2 and two chunks queued, this blocks until Take removes one or Stop is called.
  changed_.wait(lock, [this] { return stopped_ || waiting_.size() < depth_; });
  if (stopped_)
    return false;
  waiting_.push_back(std::move(buffer));
  changed_.notify_all();
  return true;
}

void ChunkRelay::Finish() {
  std::lock_guard lock(mutex_);
  finished_ = true;
  changed_.notify_all();
}

void ChunkRelay::Fail(std::exception_ptr error) {
  std::lock_guard lock(mutex_);
  error_ = std::move(error);
  finished_ = true;
  changed_.notify_all();
}

std::optional<std::string> ChunkRelay::Take() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_.empty() || finished_; });
  // Queued chunks go before the end or error, so nothing made before Fail is lost.
  if (!waiting_.empty()) {
    std::string chunk = std::move(waiting_.front());
    waiting_.pop_front();
    changed_.notify_all();
    return chunk;
  }
  if (error_)
    std::rethrow_exception(error_);
  return std::nullopt;
}

void ChunkRelay::Return(std::string chunk) {
  std::lock_guard lock(mutex_);
  // No notification is needed: Put never waits for a spare, it starts with an empty string.
  spare_.push_back(std::move(chunk));
}

void ChunkRelay::Stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  changed_.notify_all();
}

}  // namespace trasor
