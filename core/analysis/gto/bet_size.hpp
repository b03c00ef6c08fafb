#pragma once
// BetSize: a bet as a fraction of the pot, stored as given (2/4 stays 2/4). BetSizings: the
// sizes offered on each street, in the order their bets appear among a decision's actions.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "result.hpp"

namespace quorbind {

// A chip count of up to 128 bits: the pots of a betting tree, which may pass 2^64 when bets
// into a pot near 2^64 are called.
__extension__ typedef unsigned __int128 WideChips;

inline constexpr WideChips kMaxWideChips = std::numeric_limits<WideChips>::max();

// a + b, or the largest count when the sum does not fit.
constexpr WideChips saturating_add(WideChips a, WideChips b) { return a > kMaxWideChips - b ? kMaxWideChips : a + b; }

struct BetSize {
  std::uint32_t numerator = 1;
  std::uint32_t denominator = 1;

  // InvalidBetSize when the denominator is 0; a zero numerator is allowed.
  static constexpr Result<BetSize> make(std::uint32_t numerator, std::uint32_t denominator) {
    if (denominator == 0) return QVError::InvalidBetSize;
    return BetSize{numerator, denominator};
  }
  static constexpr BetSize pot() { return {1, 1}; }
  static constexpr BetSize half_pot() { return {1, 2}; }
  static constexpr BetSize third_pot() { return {1, 3}; }
  static constexpr BetSize two_thirds_pot() { return {2, 3}; }
  static constexpr BetSize three_quarters_pot() { return {3, 4}; }
  static constexpr BetSize one_and_half_pot() { return {3, 2}; }
  static constexpr BetSize two_pot() { return {2, 1}; }

  // pot * numerator / denominator: the product in 128 bits, the quotient truncated and reduced
  // to its low 64 bits.
  constexpr std::uint64_t chips(std::uint64_t pot) const {
    WideChips product = static_cast<WideChips>(pot) * numerator;
    return static_cast<std::uint64_t>(product / denominator);
  }
  // The same truncated amount for a pot of up to 128 bits, never reduced: the amount the betting
  // tree bets. It saturates at the largest count only when the amount itself passes 128 bits.
  constexpr WideChips wide_chips(WideChips pot) const {
    WideChips whole = pot / denominator;
    WideChips part = pot % denominator * numerator / denominator;
    if (numerator != 0 && whole > (kMaxWideChips - part) / numerator) return kMaxWideChips;
    return whole * numerator + part;
  }

  // "{numerator}/{denominator}".
  std::string to_string() const { return std::to_string(numerator) + "/" + std::to_string(denominator); }

  friend constexpr bool operator==(BetSize, BetSize) = default;
};

struct BetSizings {
  std::vector<BetSize> flop;
  std::vector<BetSize> turn;
  std::vector<BetSize> river;

  // The same sizes on every street.
  static BetSizings uniform(const std::vector<BetSize>& sizes) { return BetSizings{sizes, sizes, sizes}; }

  friend bool operator==(const BetSizings&, const BetSizings&) = default;
};

}  // namespace quorbind
