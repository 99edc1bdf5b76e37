#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "workbook/ChunkRelay.h"
#include "workbook/WorkbookError.h"

namespace trasor {
namespace {

// What a reader takes from a maker that puts `chunks` and then ends with `error` (or finishes).
struct Taken {
  std::vector<std::string> chunks;
  std::string error;
};

Taken Relay(const std::vector<std::string>& chunks, const char* error, std::size_t depth) {
  ChunkRelay relay(depth);
  std::thread maker([&] {
    for (const std::string& chunk : chunks)
      relay.Put(chunk);
    if (error != nullptr)
      relay.Fail(std::make_exception_ptr(WorkbookError(error)));
    else
      relay.Finish();
  });
  Taken taken;
  try {
    while (std::optional<std::string> chunk = relay.Take()) {
      taken.chunks.push_back(*chunk);
      relay.Return(std::move(*chunk));
    }
  } catch (const WorkbookError& e) {
    taken.error = e.what();
  }
  maker.join();
  return taken;
}

// The chunks arrive as they were cut and in their order, an error after them, also when the
// maker has to wait for room and when buffers come back shorter or longer than the next chunk.
TEST(ChunkRelayTest, ChunksArriveAsCutThenTheError) {
  std::vector<std::string> many;
  for (int i = 0; i < 200; ++i)
    many.push_back(
        std::string(static_cast<std::size_t>(i * 37 % 101), static_cast<char>('a' + i % 26)));
  const struct {
    std::vector<std::string> chunks;
    const char* error;
    std::size_t depth;
  } cases[] = {
      {{}, nullptr, 1},
      {{"<sheetData>", "", "<row/>"}, nullptr, 1},
      {many, nullptr, 1},
      {many, nullptr, 16},
      {many, "část je poškozená", 2},
      {{}, "část je poškozená", 4},
  };
  for (const auto& c : cases) {
    const Taken taken = Relay(c.chunks, c.error, c.depth);
    EXPECT_EQ(taken.chunks, c.chunks);
    EXPECT_EQ(taken.error, c.error == nullptr ? "" : c.error);
  }
}

// A reader that stops (its parse failed) frees a maker that waits for room: the maker's Put says
// so and the maker ends instead of hanging.
TEST(ChunkRelayTest, AStoppedReaderFreesTheMaker) {
  ChunkRelay relay(1);
  int handedOn = 0;
  std::thread maker([&] {
    while (relay.Put("<row/>"))
      ++handedOn;
  });
  ASSERT_TRUE(relay.Take().has_value());
  relay.Stop();
  maker.join();
  EXPECT_GE(handedOn, 1);
  EXPECT_FALSE(relay.Put("<row/>"));
}

}  // namespace
}  // namespace trasor
