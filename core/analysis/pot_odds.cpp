/*
 * Formats the pot, the call and the break-even share as a one-decimal percentage in a fixed stack
 * buffer.
 */
#include "analysis/pot_odds.hpp"

#include <cstdio>

namespace quorbind {

std::string PotOdds::to_string() const {
  char buf[128];
  int len =
      std::snprintf(buf, sizeof buf, "PotOdds { pot: %llu, call: %llu, breakeven: %.1f%% }",
                    static_cast<unsigned long long>(pot), static_cast<unsigned long long>(call), breakeven() * 100.0);
  return std::string(buf, static_cast<std::size_t>(len));
}

}  // namespace quorbind
