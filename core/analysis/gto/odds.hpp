#pragma once
// Win, loss and draw counts of a two-sided matchup: the hero (or first seat, or the greater hand
// of a heads-up table entry) against the other side.

#include <cstdint>
#include <string>

namespace quorbind {

struct WinLoseDraw {
  std::uint64_t wins = 0;    // outcomes won by the first side
  std::uint64_t losses = 0;  // outcomes won by the second side
  std::uint64_t draws = 0;   // outcomes split

  // wins + losses + draws, modulo 2^64.
  constexpr std::uint64_t total() const { return wins + losses + draws; }

  // count * 100 / total in single precision; 0 when the total is 0.
  float win_percentage() const { return percentage_of(wins); }
  float loss_percentage() const { return percentage_of(losses); }
  float draw_percentage() const { return percentage_of(draws); }

  // "{win%:.2}% ({wins}), {loss%:.2}% ({losses}), {draw%:.2}% ({draws})".
  std::string to_string() const;

  // The three counts added separately, modulo 2^64.
  constexpr WinLoseDraw& operator+=(const WinLoseDraw& other) {
    wins += other.wins;
    losses += other.losses;
    draws += other.draws;
    return *this;
  }
  friend constexpr WinLoseDraw operator+(WinLoseDraw a, const WinLoseDraw& b) { return a += b; }

  friend constexpr bool operator==(const WinLoseDraw&, const WinLoseDraw&) = default;

 private:
  float percentage_of(std::uint64_t count) const {
    std::uint64_t all = total();
    return all == 0 ? 0.0f : static_cast<float>(count) * 100.0f / static_cast<float>(all);
  }
};

}  // namespace quorbind
