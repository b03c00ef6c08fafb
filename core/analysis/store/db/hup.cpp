/*
 * Formats a heads-up result as each hand with its share and count, then the ties, with the
 * percentages taken from odds().
 */
#include "analysis/store/db/hup.hpp"

#include <cstdio>

#include "arrays/two.hpp"
#include "card/bard.hpp"

namespace quorbind {

namespace {

void append_hand(std::string& out, std::uint64_t mask) {
  // A mask that is not a valid two-card hand prints as the blank pair.
  Two::try_from(Bard{mask}).value_or(Two::blank()).append_to(out);
}

void append_share(std::string& out, float percentage, std::uint64_t count) {
  char buf[64];
  int len = std::snprintf(buf, sizeof buf, " %.2f%% (%llu)", static_cast<double>(percentage),
                          static_cast<unsigned long long>(count));
  // Only the length snprintf reports is appended, not the whole buffer.
  out.append(buf, static_cast<std::size_t>(len));
}

}  // namespace

std::string HUPResult::to_string() const {
  const WinLoseDraw counts = odds();
  std::string out;
  append_hand(out, first);
  append_share(out, counts.win_percentage(), first_wins);
  out += ' ';
  append_hand(out, second);
  append_share(out, counts.loss_percentage(), second_wins);
  out += " ties:";
  append_share(out, counts.draw_percentage(), ties);
  return out;
}

}  // namespace quorbind
