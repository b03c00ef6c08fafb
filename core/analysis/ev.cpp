/*
 * Formats the expected value of calling as text, with its chip value rounded to two decimals.
 */
#include "analysis/ev.hpp"

#include <cstdio>

namespace quorbind {

std::string Ev::to_string() const {
  char chips[64];
  int len = std::snprintf(chips, sizeof chips, "%.2f", as_chips());
  return "Ev { " + pot_odds.to_string() + ", ev: " + std::string(chips, static_cast<std::size_t>(len)) + " chips }";
}

}  // namespace quorbind
