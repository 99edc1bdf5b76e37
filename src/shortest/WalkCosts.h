#pragma once

#include <cstdint>
#include <vector>

#include "shortest/StopCosts.h"
#include "shortest/WalkDistances.h"

namespace trasor {

// The costs between the stops of a batch: the shortest walks between their places, worked out
// for each pair when asked (a few lookups through the hubs, or the direct aisle leg). Stop i
// stands at vertex vertexOf[i] of the walks' graph; every stop must be reached from the start.
//
// A search asks for the same pairs over and over, so the latest answers are remembered in a small
// table indexed by the pair (a direct-mapped cache: an answer is only ever the same number again).
// The table grows with the number of pairs up to 1 MiB: a small batch keeps it in the core's own
// cache, and many batches planned at once do not crowd each other out of the shared one.
class WalkCosts final : public StopCosts {
 public:
  WalkCosts(const WalkDistances& walks, std::vector<int> vertexOf);

  int Stops() const override { return static_cast<int>(facts_.size()); }
  double operator()(int from, int to) const override {
    if (from == to)
      return 0;
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) |
                              static_cast<std::uint32_t>(to);
    Remembered& slot =
        remembered_[static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> rememberedShift_)];
    if (slot.key == key)
      return slot.metres;
    slot.key = key;
    slot.metres = Walk(from, to);
    return slot.metres;
  }

  // The same without the cache: for what asks for every pair once (the neighbour lists), which
  // would only push the search's pairs out of it.
  double Uncached(int from, int to) const { return from == to ? 0 : Walk(from, to); }

  const WalkDistances& Walks() const { return walks_; }
  int VertexOf(int stop) const { return vertexOf_[static_cast<std::size_t>(stop)]; }

 private:
  static int RememberedBits(std::size_t stops);
  struct Remembered {
    std::uint64_t key = ~std::uint64_t{0};
    double metres = 0;
  };
  struct Entry {
    int hub = 0;
    double in = 0;  // metres from the hub into the stop
  };
  // What the walks read of a stop, packed.
  struct StopFacts {
    const double* toHubs = nullptr;  // metres from the stop to every hub
    int vertex = 0;
    int hub = -1;  // the stop's own hub, or -1
    int aisle = 0;
    bool portals = false;  // the stop's aisle has portals (AisleWalks)
    int firstEntry = 0;    // its access places in entries_
    int entryCount = 0;
    const PlaceFacts* place = nullptr;
  };

  double Walk(int from, int to) const;

  const WalkDistances& walks_;
  const AisleLegTable& legs_;
  std::vector<int> vertexOf_;
  std::vector<StopFacts> facts_;
  std::vector<Entry> entries_;
  int rememberedShift_;
  mutable std::vector<Remembered> remembered_;
};

}  // namespace trasor
