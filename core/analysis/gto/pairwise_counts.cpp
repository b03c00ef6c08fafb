/*
 * Runs the pairwise counting at the best CPU level available. Each entry point calls
 * cpu::dispatch, whose level argument selects the PairwiseCounts instantiation for that
 * instruction set.
 */
#include "analysis/gto/pairwise_counts.hpp"

#include "analysis/gto/pairwise_counts_levels.hpp"
#include "util/cpu_level.hpp"

// The baseline level's copy; the wider levels' are compiled in files of their own.
#include "analysis/gto/pairwise_counts_kernel.inc"

namespace quorbind {

// These extern template declarations stop this file from instantiating the AVX2 and AVX-512 levels
// itself; it only refers to them.
extern template class pairwise::PairwiseCounts<cpu::Avx2>;
extern template class pairwise::PairwiseCounts<cpu::Avx512>;

std::size_t pairwise_cost(std::span<const Two> heroes, std::span<const Two> villains, std::span<const Card> board,
                          std::size_t limit) {
  // The level object's type alone picks the instantiation; both entry points forward their
  // arguments unchanged.
  return cpu::dispatch(
      [&](auto level) { return pairwise::PairwiseCounts<decltype(level)>::cost(heroes, villains, board, limit); });
}

WinLoseDraw count_pairwise(std::span<const Two> heroes, std::span<const Two> villains, std::span<const Card> board) {
  return cpu::dispatch(
      [&](auto level) { return pairwise::PairwiseCounts<decltype(level)>::count(heroes, villains, board); });
}

}  // namespace quorbind
