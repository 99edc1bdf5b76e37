#pragma once

namespace trasor {

// Walking metres between the stops of a tour, from stop i to stop j (not symmetric). Stop 0 is
// the start; a tour lists every stop once beginning with 0 and returns to 0 after its last stop.
// The search and the bounds read costs only through this, so a batch of thousands of stops never
// needs a matrix of them: the costs may be worked out when asked for.
class StopCosts {
 public:
  virtual ~StopCosts() = default;
  virtual int Stops() const = 0;
  virtual double operator()(int from, int to) const = 0;
};

// The same costs with every walk back to the start free: a tour under them costs what the open
// path through its stops costs.
class OpenPathCostsOf final : public StopCosts {
 public:
  explicit OpenPathCostsOf(const StopCosts& roundTrip) : roundTrip_(roundTrip) {}
  int Stops() const override { return roundTrip_.Stops(); }
  double operator()(int from, int to) const override {
    return to == 0 ? 0.0 : roundTrip_(from, to);
  }

 private:
  const StopCosts& roundTrip_;
};

}  // namespace trasor
