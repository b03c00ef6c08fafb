#pragma once
// A pot and the price of calling into it, with the break-even equity of the call.

#include <cstdint>
#include <string>

namespace quorbind {

struct PotOdds {
  std::uint64_t pot = 0;   // chips in the pot before the call
  std::uint64_t call = 0;  // chips needed to call

  // call / (pot + call) in double precision, the sum taken in 64-bit integers (modulo 2^64, like
  // every sum of counts) and converted once; 0 when that sum is 0.
  double breakeven() const {
    const std::uint64_t all = pot + call;
    return all == 0 ? 0.0 : static_cast<double>(call) / static_cast<double>(all);
  }
  double ratio() const { return breakeven(); }
  // Whether an equity (0 to 1) pays for the call; a NaN equity never does.
  bool is_profitable(double equity) const { return equity >= breakeven(); }

  // "PotOdds { pot: {}, call: {}, breakeven: {:.1}% }".
  std::string to_string() const;

  friend constexpr bool operator==(const PotOdds&, const PotOdds&) = default;
};

}  // namespace quorbind
