#pragma once
// The forced bets of a table: blinds for the flop games, ante for any game, bring-in for stud.

#include <cstdint>
#include <string>

namespace quorbind {

struct ForcedBets {
  std::uint64_t small_blind = 0;
  std::uint64_t big_blind = 0;
  std::uint64_t ante = 0;
  std::uint64_t bring_in = 0;

  // "Ante: 5, Bring-in: 15" with a bring-in; else "SB: 50, BB: 100, Ante: 10" with an ante;
  // else "SB: 50, BB: 100".
  void append_to(std::string& out) const;
  std::string to_string() const;

  friend constexpr bool operator==(const ForcedBets&, const ForcedBets&) = default;
};

}  // namespace quorbind
