#pragma once
// The equity engine's answer: per seat the win, tie and equity fractions with the win and tie
// counts, the number of boards or trials behind them, and the method that produced them.

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorbind::equity {

enum class Method : std::uint8_t {
  Exact = 0,       // every completion of the board enumerated
  MonteCarlo = 1,  // seeded random trials
  Hup = 2,         // the heads-up preflop table (set by the preflop deal evaluation, never by the engine)
};

// "Exact", "MonteCarlo" or "Hup".
constexpr std::string_view method_name(Method method) {
  switch (method) {
    case Method::Exact:
      return "Exact";
    case Method::MonteCarlo:
      return "MonteCarlo";
    case Method::Hup:
      return "Hup";
  }
  return "";
}

struct PlayerEquity {
  double win = 0.0;     // wins / trials
  double tie = 0.0;     // ties / trials
  double equity = 0.0;  // average share of the pot
  std::uint64_t wins = 0;
  std::uint64_t ties = 0;
};

struct EquityReport {
  std::vector<PlayerEquity> players;  // seat order
  std::uint64_t trials = 0;
  Method method = Method::Exact;
};

}  // namespace quorbind::equity
