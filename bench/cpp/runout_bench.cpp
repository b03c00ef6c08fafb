// Run-out enumeration speed per call, on spots of several suit patterns (run it under taskset for
// one core; exact equity spreads over the pool):
//   flop-2, flop-2-pairs, flop-10  FlopEval on a heads-up flop, on a heads-up flop of two pocket
//                          pairs and a paired flop, and on a ten-player flop
//   turn-2                 TurnEval on a heads-up turn
//   nuts-rainbow, nuts-three-suits, nuts-two-tone, nuts-monotone  the nuts on turn boards of four,
//                          three, two and one suits
//   equity-3               exact equity of three known hands on a flop
// Each line: name, calls, seconds, microseconds per call, checksum (the same in every version).
//
//   runout_bench [--only NAME] [--calls N]

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/equity/engine.hpp"
#include "analysis/nuts.hpp"
#include "card/cards.hpp"
#include "play/game.hpp"
#include "play/hole_cards.hpp"
#include "play/stages/flop_eval.hpp"
#include "play/stages/turn_eval.hpp"

using namespace quorbind;

namespace {

using Clock = std::chrono::steady_clock;

Three three_of(const char* text) {
  const Cards cards = *Cards::from_str(text);
  return Three{{cards[0], cards[1], cards[2]}};
}

Board board_of(const char* text) { return *Board::from_str(text); }

std::uint64_t flop(const char* hands_text, const char* flop_text, int calls) {
  const HoleCards hands = *HoleCards::from_str(hands_text);
  const Three cards = three_of(flop_text);
  std::uint64_t sum = 0;
  for (int call = 0; call < calls; ++call) {
    const FlopEval eval = FlopEval::make(cards, hands);
    sum += eval.results.tally(0).first + eval.results.tally(1).second + eval.wins[call % eval.wins.size()];
  }
  return sum;
}

std::uint64_t turn(const char* hands_text, const char* board_text, int calls) {
  const Game game{*HoleCards::from_str(hands_text), board_of(board_text)};
  std::uint64_t sum = 0;
  for (int call = 0; call < calls; ++call) sum += TurnEval::try_from(game)->results.tally(0).first;
  return sum;
}

std::uint64_t nuts(const char* board_text, int calls) {
  const Board board = board_of(board_text);
  std::uint64_t sum = 0;
  for (int call = 0; call < calls; ++call) {
    for (const Eval& eval : the_nuts(board.flop, board.turn)) sum += eval.hand_rank.value + eval.hand[4].word;
  }
  return sum;
}

std::uint64_t equity_exact(int calls) {
  const HoleCards hands = *HoleCards::from_str("As Ks 9h 9d 7c 6c");
  const Cards board = *Cards::from_str("Qs Jh 2d");
  Cards dead = board;
  for (const HoleCard& hand : hands) {
    dead.insert(hand.first());
    dead.insert(hand.second());
  }
  const Cards pool = dead.deck_minus();
  std::uint64_t sum = 0;
  for (int call = 0; call < calls; ++call) {
    const equity::Tally tally = equity::exact_enumerate(hands.hands(), board.as_span(), pool.as_span(), 2, 3);
    sum += tally.wins[0] + tally.ties[2];
  }
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  const char* only = nullptr;
  int calls = 2000;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      only = argv[++i];
    } else if (std::strcmp(argv[i], "--calls") == 0 && i + 1 < argc) {
      calls = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: runout_bench [--only NAME] [--calls N]\n");
      return 2;
    }
  }
  struct Spot {
    const char* name;
    std::uint64_t (*run)(int calls);
  };
  const Spot spots[] = {
      {"flop-2", [](int n) { return flop("As Kh 8d Kc", "Ac 8h 7h", n); }},
      {"flop-2-pairs", [](int n) { return flop("As Ah Kd Kc", "7s 7h 2c", n); }},
      {"flop-10",
       [](int n) { return flop("As Kh 8d Kc Qs Qh Jd Tc 9h 9c 7s 6s 5d 4d 3c 3h 2s 2h Js Td", "Ac 8h 7h", n); }},
      {"turn-2", [](int n) { return turn("As Kh 8d Kc", "Ac 8h 7h 2s", n); }},
      {"nuts-rainbow", [](int n) { return nuts("Ac 8h 7d 2s", n); }},
      {"nuts-three-suits", [](int n) { return nuts("Ac 8h 7h 2d", n); }},
      {"nuts-two-tone", [](int n) { return nuts("Ac 8h 7h 2c", n); }},
      {"nuts-monotone", [](int n) { return nuts("Ah 8h 7h 2h", n); }},
      {"equity-3", [](int n) { return equity_exact(n); }},
  };
  for (const Spot& spot : spots) {
    if (only != nullptr && std::strcmp(only, spot.name) != 0) continue;
    const Clock::time_point start = Clock::now();
    const std::uint64_t checksum = spot.run(calls);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%-16s %8d calls %8.3f s %9.2f us/call checksum %llu\n", spot.name, calls, seconds,
                seconds / calls * 1e6, static_cast<unsigned long long>(checksum));
    std::fflush(stdout);
  }
  return 0;
}
