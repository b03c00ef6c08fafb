#include "analysis/gto/showdown_counts.hpp"

#include "analysis/gto/showdown_counts_levels.hpp"
#include "util/cpu_level.hpp"

// The baseline level's copy; the wider levels' are compiled in files of their own.
#include "analysis/gto/showdown_counts_kernel.inc"

namespace quorbind {

extern template class showdown::ShowdownCounts<cpu::Avx2>;
extern template class showdown::ShowdownCounts<cpu::Avx512>;

WinLoseDraw count_showdowns(std::span<const Two> heroes, std::span<const Two> villains, std::span<const Card> board) {
  return cpu::dispatch(
      [&](auto level) { return showdown::ShowdownCounts<decltype(level)>::count(heroes, villains, board); });
}

std::vector<Two> hands_without(const Combos& range, std::uint64_t dead) {
  return cpu::dispatch(
      [&](auto level) { return showdown::ShowdownCounts<decltype(level)>::hands_without(range, dead); });
}

}  // namespace quorbind
