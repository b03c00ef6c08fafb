#pragma once
// The expected value of calling: outcome counts weighed by what is won and what is paid.

#include <cstdint>
#include <string>

#include "analysis/gto/odds.hpp"
#include "analysis/pot_odds.hpp"

namespace quorbind {

struct Ev {
  PotOdds pot_odds;
  WinLoseDraw odds;

  std::uint64_t total() const { return odds.total(); }
  // wins * pot - losses * call, wrapping modulo 2^64 and read as signed.
  std::int64_t numerator() const {
    return static_cast<std::int64_t>(odds.wins * pot_odds.pot - odds.losses * pot_odds.call);
  }
  // numerator / total in double precision; 0 when there are no outcomes.
  double as_chips() const {
    return total() == 0 ? 0.0 : static_cast<double>(numerator()) / static_cast<double>(total());
  }
  bool is_positive() const { return numerator() > 0; }

  // "Ev { {pot odds}, ev: {:.2} chips }".
  std::string to_string() const;

  friend constexpr bool operator==(const Ev&, const Ev&) = default;
};

}  // namespace quorbind
