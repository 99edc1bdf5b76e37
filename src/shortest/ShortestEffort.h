#pragma once

namespace trasor {

// How much work the shortest-route search may do, as a multiple of the default (the CLI's
// --shortest-effort N): 1 is the default. Where the proof reaches (up to kProofStopLimit stops),
// N gives the proof N times its work and the kicks beyond the first unit go only to a route it
// left unproven, so a batch proven at effort 1 costs no more at N; beyond, N does N times the
// kicks and bound steps, and up to a few hundred positions the LP bound's simplex iterations.
// Either way the routes can only get shorter and the proven gap smaller;
// 0 takes the construction and its first local optimum, with the bound alone for a gap. The work
// is counted, never timed: the same batch and effort give the same routes on every machine.
inline constexpr int kDefaultShortestEffort = 1;

}  // namespace trasor
