#pragma once

#include <vector>

namespace trasor {

// One candidate edge of a routing choice.
struct THrana {
  float Delka;  // cost, metres
  int Z;        // from-node index
  int Do;       // to-node index
};

// The candidate edges of one routing choice.
class TSeznamh {
 public:
  void AddHrana(int z, int dO, float delka);
  int Count() const;
  int GetZ(int i) const;
  int GetDo(int i) const;
  // Ascending by Delka; equal costs end in reverse order of addition.
  void SortByDelka();

 private:
  std::vector<THrana> edges_;
};

}  // namespace trasor
