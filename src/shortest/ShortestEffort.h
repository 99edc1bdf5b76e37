#pragma once

namespace trasor {

// How much work the shortest-route search may do, as a multiple of the default (the CLI's
// --shortest-effort N): 1 is the default; N does N times its kicks and bound steps, so the routes
// can only get shorter and the proven gap smaller, at N times the search time; 0 takes the
// construction and its first local optimum, with the few bound steps it needs for a gap. The work
// is counted, never timed: the same batch and effort give the same routes on every machine.
inline constexpr int kDefaultShortestEffort = 1;

}  // namespace trasor
