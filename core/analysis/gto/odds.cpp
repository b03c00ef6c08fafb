/*
 * Formats the three percentages and counts as text with snprintf into a stack buffer.
 */
#include "analysis/gto/odds.hpp"

#include <cstdio>

namespace quorbind {

std::string WinLoseDraw::to_string() const {
  char buf[160];
  int len = std::snprintf(buf, sizeof buf, "%.2f%% (%llu), %.2f%% (%llu), %.2f%% (%llu)",
                          static_cast<double>(win_percentage()), static_cast<unsigned long long>(wins),
                          static_cast<double>(loss_percentage()), static_cast<unsigned long long>(losses),
                          static_cast<double>(draw_percentage()), static_cast<unsigned long long>(draws));
  // snprintf returns the number of characters written, without the terminating null, which is how
  // many the string takes.
  return std::string(buf, static_cast<std::size_t>(len));
}

}  // namespace quorbind
