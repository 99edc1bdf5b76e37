#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace trasor::cli {

// Runs task(0) to task(count - 1) on `jobs` threads and hands each result to `deliver` on the
// calling thread, in index order, as soon as it and all before it are done. After each delivery
// and whenever it wakes while waiting (a task ended, or a tenth of a second passed), the calling
// thread calls `progress` with the number of tasks finished so far. When `deliver` returns false,
// tasks not yet begun are skipped and nothing more is delivered. `task` runs on the worker threads
// and must not throw; each task index is run by one thread only.
template <typename Result>
void RunInOrder(std::size_t count, int jobs, const std::function<Result(std::size_t)>& task,
                const std::function<bool(Result&)>& deliver,
                const std::function<void(std::size_t)>& progress) {
  std::vector<std::optional<Result>> results(count);
  std::mutex mutex;
  std::condition_variable done;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  std::size_t finished = 0;  // guarded by `mutex`

  const auto work = [&] {
    while (!stop.load()) {
      const std::size_t i = next.fetch_add(1);
      if (i >= count)
        return;
      Result result = task(i);
      {
        const std::lock_guard<std::mutex> lock(mutex);
        results[i] = std::move(result);
        ++finished;
      }
      done.notify_all();
    }
  };

  std::vector<std::jthread> threads;
  const auto threadCount = static_cast<std::size_t>(jobs < 1 ? 1 : jobs);
  for (std::size_t t = 0; t < threadCount && t < count; ++t)
    threads.emplace_back(work);

  const auto tell = [&](std::unique_lock<std::mutex>& lock) {
    const std::size_t soFar = finished;
    lock.unlock();
    progress(soFar);
    lock.lock();
  };
  for (std::size_t i = 0; i < count; ++i) {
    std::unique_lock<std::mutex> lock(mutex);
    while (!results[i]) {
      done.wait_for(lock, std::chrono::milliseconds(100));
      if (!results[i])
        tell(lock);
    }
    Result result = std::move(*results[i]);
    results[i].reset();
    lock.unlock();
    if (!deliver(result)) {
      stop.store(true);
      break;
    }
    if (i + 1 < count) {
      lock.lock();
      tell(lock);
    }
  }
  // The jthreads join here; a stopped run lets the tasks already begun end first.
}

}  // namespace trasor::cli
