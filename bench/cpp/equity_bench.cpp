// Equity side by side with OMPEval's EquityCalculator, on the same work in one process:
//   mc3, mc6          Monte Carlo preflop, three and six known hands
//   mc-random2, mc-random5  Monte Carlo preflop, A♠A♥ against two and five random hands
//   mc-turn, mc-turn-hu, mc-turn-range, mc-flop2, mc-flop-fixed, mc-flop-range, mc-range-ak,
//   mc-range3, mc-six-mixed, mc-hu, mc-flop-hu, mc-random-hu, mc-turn2, mc-turn-fixed, mc-range-hu,
//   mc-flop-range-random, mc-flop-random3, mc-random6, mc-turn-random-hu,
//   mc-turn-range-random, mc-range-random, mc-flop-ranges, mc-turn-mixed3, mc-flop-mixed4
//                     Monte Carlo of other shapes: known, random and range seats mixed, on turns,
//                     flops and preflop (the table in make_rows)
//   versus-ak, versus-qj    exact flop, A♠K♠ against "QQ+, AK" and Q♠J♠ against the 10% range
//                     (Versus)
//   range5, range10   exact flop, the 5% and 10% ranges against themselves (RangeEquity)
//   spot-...          exact Versus and RangeEquity on boards of their own (kExactSpots): flops and
//                     turns of every texture, ranges from one hand to half of all hands; each
//                     spot's calls per run are set so that the slower side takes about 50 ms
// The flop of the named exact rows is --flop (default "Ad Kh 2s"; it must not hold A♠, K♠, Q♠ or
// J♠).
// Our side calls the library as the Python classes do: equity::compute with an EquityRequest
// (Monte Carlo forced, --samples trials), Versus::combined_odds_at_flop and
// RangeEquity::combined_odds (the spots: Versus::combined_odds_at_turn). OMPEval's side runs EquityCalculator::start
// with as many threads as our pool has workers (parallel::worker_count(), which counts the CPUs the process may use, so
// under `taskset -c N` both run on one core), then wait(); its Monte Carlo (the random walk, which
// the omp-wrapper sdist has commented out and the script restores) stops by its hand limit, and
// its rate is taken per sample it reports. Its exact enumeration runs on a fresh calculator per
// call, as its results cache lives in the calculator. Both sides get the same ranges: each range
// is handed to OMPEval as the combos we expand it to (its reading of our text is reported beside).
//
// Before timing every row is checked: exact rows must give the same wins, losses and draws; Monte
// Carlo rows each seat's equity within 4.5 standard errors. Then the rows run in --rounds rounds,
// ours and OMPEval's back to back, ours first in even rounds; a round also times the start and
// join of an empty thread, which OMPEval's start() pays once per thread and call. With --ours-only
// OMPEval is not run (for the scaling of our side between processes with different CPU sets).
//
//   equity_bench [--rows NAME,NAME...] [--rounds N] [--samples N] [--flop CARDS] [--ours-only]
// Prints "workers N", one "check" line per row, then per run:
//   run ROW SIDE ROUND SECONDS WORK UNIT
// where WORK counts samples (Monte Carlo) or calls (exact), and per round
//   thread-start ROUND SECONDS.

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "analysis/equity/engine.hpp"
#include "analysis/gto/combos.hpp"
#include "analysis/gto/range_equity.hpp"
#include "analysis/gto/versus.hpp"
#include "play/board.hpp"
#include "util/parallel.hpp"

#ifdef QUORBIND_WITH_OMPEVAL
#include "EquityCalculator.h"
#endif

using namespace quorbind;

namespace {

using Clock = std::chrono::steady_clock;

// What a row's call gives, for the check: per seat equity and the samples behind it (Monte
// Carlo), or the first side's wins, losses and draws (exact).
struct Outcome {
  std::vector<double> equity;
  std::uint64_t samples = 0;
  WinLoseDraw counts;
};

struct Side {
  std::function<Outcome()> call;
};

struct Row {
  std::string name;
  bool exact = false;
  int calls = 1;  // calls per timed run
  Side ours;
  Side peer;
};

template <class T>
T expect(Result<T> result, const char* what) {
  if (!result) {
    std::fprintf(stderr, "equity_bench: cannot make %s\n", what);
    std::exit(2);
  }
  return std::move(result).value();
}

Two two(const char* text) { return expect(Two::from_str(text), text); }
Board board(const char* text) { return expect(Board::from_str(text), text); }
Combos combos(std::string_view text) { return expect(Combos::from_str(text), "a range"); }

Outcome ours_monte_carlo(const std::vector<equity::PlayerSpec>& players, std::uint64_t samples,
                         const Board& on = Board{}) {
  equity::EquityRequest request;
  request.players = players;
  request.board = on;
  request.iterations = samples;
  request.exact_threshold = 0;
  const equity::EquityReport report = expect(equity::compute(request), "the Monte Carlo request");
  Outcome out;
  for (const auto& seat : report.players) out.equity.push_back(seat.equity);
  out.samples = report.trials;
  return out;
}

#ifdef QUORBIND_WITH_OMPEVAL
// OMPEval's index of a card (4 * rank + suit in its own suit order).
std::uint8_t omp_card(Card card) {
  return static_cast<std::uint8_t>(std::countr_zero(omp::CardRange::getCardMask(card.letter_index())));
}

// OMPEval's mask of the board's dealt cards.
std::uint64_t omp_mask(const Board& b) {
  std::uint64_t mask = 0;
  for (Card card : b.cards().to_vec()) mask |= std::uint64_t{1} << omp_card(card);
  return mask;
}

using OmpCombo = std::array<std::uint8_t, 2>;

// OMPEval's range of one known hand.
omp::CardRange omp_hand(const Two& hand) {
  return omp::CardRange(std::vector<OmpCombo>{{omp_card(hand.first()), omp_card(hand.second())}});
}

// The hands of a range as sorted pairs of OMPEval card indices, higher index first.
std::vector<OmpCombo> sorted(std::vector<OmpCombo> hands) {
  for (auto& hand : hands)
    if (hand[0] < hand[1]) std::swap(hand[0], hand[1]);
  std::sort(hands.begin(), hands.end());
  return hands;
}

std::vector<OmpCombo> omp_combos_of(const Combos& range) {
  std::vector<OmpCombo> hands;
  for (const Two& hand : range.explode().to_vec()) hands.push_back({omp_card(hand.first()), omp_card(hand.second())});
  return sorted(hands);
}

// The range for OMPEval: the hands we expand the text to. Reports how many hands each side reads
// from the text itself.
omp::CardRange omp_range(std::string_view text) {
  const std::vector<OmpCombo> ours = omp_combos_of(combos(text));
  std::string plain;
  for (char c : text)
    if (c != ' ') plain += c;
  const std::vector<OmpCombo> theirs = sorted(omp::CardRange(plain).combinations());
  std::printf("range \"%.*s\": %zu hands, OMPEval reads %zu from the text (%s), given our %zu\n",
              static_cast<int>(text.size()), text.data(), ours.size(), theirs.size(),
              theirs == ours ? "the same hands" : "other hands", ours.size());
  return omp::CardRange(ours);
}

// Runs one calculation and returns its results.
omp::EquityCalculator::Results omp_run(omp::EquityCalculator& calculator, const std::vector<omp::CardRange>& ranges,
                                       std::uint64_t board_mask, bool exact, unsigned threads) {
  if (!calculator.start(ranges, board_mask, 0, exact, 0.0, nullptr, 1e9, threads)) {
    std::fprintf(stderr, "equity_bench: OMPEval refused the calculation\n");
    std::exit(2);
  }
  calculator.wait();
  return calculator.getResults();
}

Outcome omp_monte_carlo(const std::vector<omp::CardRange>& ranges, std::uint64_t samples, unsigned threads,
                        std::uint64_t board_mask = 0) {
  omp::EquityCalculator calculator;
  calculator.setHandLimit(samples);
  const auto results = omp_run(calculator, ranges, board_mask, false, threads);
  Outcome out;
  for (unsigned i = 0; i < results.players; ++i) out.equity.push_back(results.equity[i]);
  out.samples = results.hands;
  return out;
}

Outcome omp_exact(const std::vector<omp::CardRange>& ranges, std::uint64_t board_mask, unsigned threads) {
  omp::EquityCalculator calculator;
  const auto results = omp_run(calculator, ranges, board_mask, true, threads);
  Outcome out;
  out.counts = {results.wins[0], results.wins[1], results.winsByPlayerMask[3]};
  return out;
}
#endif

Outcome exact_outcome(const WinLoseDraw& counts) {
  Outcome out;
  out.counts = counts;
  return out;
}

std::vector<Row> make_rows(const char* flop_text, std::uint64_t samples, [[maybe_unused]] unsigned threads) {
  std::vector<Row> rows;
  // Monte Carlo spots: preflop with known and random seats, then other shapes: boards of three
  // and four cards, range seats, many seats (OMPEval takes six at most). A seat is a hand
  // ("As Ah"), "random", or a range after "range ". Our range seats draw in seat order and OMPEval
  // draws all hands together: the two agree while no two ranges share a card, so the second range
  // of mc-range3 holds no ace, king or queen, and while no random seat draws before a range seat
  // (a random hand drawn first weighs the range's hands by the cards it leaves them: "random" before
  // "QQ+, AK" gives 0.2551 where the joint draw gives 0.2537, 20M samples each).
  struct MonteCarloSpot {
    const char* name;
    const char* board;
    std::vector<std::string_view> seats;
  };
  const MonteCarloSpot spots[] = {
      {"mc3", "", {"As Ah", "2d 2c", "Kh Qh"}},
      {"mc6", "", {"As Ah", "2d 2c", "Kh Qh", "7s 6s", "Jd Jc", "9h 8d"}},
      {"mc-random2", "", {"As Ah", "random", "random"}},
      {"mc-random5", "", {"As Ah", "random", "random", "random", "random", "random"}},
      {"mc-turn", "Qh 9d 5c 2s", {"As Ah", "Kd Kc", "random"}},
      {"mc-turn-hu", "Qh 9d 5c 2s", {"As Ah", "random"}},
      {"mc-turn-range", "Ad Kh 2s 7c", {"Qs Js", "range 44+, AJ+, KQ, KJs"}},
      {"mc-flop2", "Qh 9d 5c", {"As Ah", "random", "random"}},
      {"mc-flop-fixed", "Qh 9d 5c", {"As Ah", "Kd Kc", "7s 6s"}},
      {"mc-flop-range", "Ad Kh 2s", {"Qs Js", "range 44+, AJ+, KQ, KJs", "random"}},
      {"mc-range-ak", "", {"As Ks", "range QQ+, AK"}},
      {"mc-range3", "", {"As Ks", "range QQ+, AK", "range JJ-77, JTs, T9s"}},
      {"mc-six-mixed", "", {"As Ks", "range QQ+, AK", "Td 9d", "random", "random", "random"}},
      {"mc-hu", "", {"As Ah", "Kd Kc"}},
      {"mc-flop-hu", "Qh 9d 5c", {"As Ah", "random"}},
      {"mc-random-hu", "", {"random", "random"}},
      {"mc-turn2", "Qh 9d 5c 2s", {"As Ah", "random", "random"}},
      {"mc-turn-fixed", "Qh 9d 5c 2s", {"As Ah", "Kd Kc"}},
      {"mc-range-hu", "", {"range QQ+, AK", "range 44+, AJ+, KQ, KJs"}},
      {"mc-flop-range-random", "Ad Kh 2s", {"range 44+, AJ+, KQ, KJs", "random"}},
      {"mc-flop-random3", "Qh 9d 5c", {"random", "random", "random"}},
      {"mc-random6", "", {"random", "random", "random", "random", "random", "random"}},
      {"mc-turn-random-hu", "Qh 9d 5c 2s", {"random", "random"}},
      {"mc-turn-range-random", "Ad Kh 2s 7c", {"range 44+, AJ+, KQ, KJs", "random"}},
      {"mc-range-random", "", {"range QQ+, AK", "random"}},
      {"mc-flop-ranges", "8h 6d 2c", {"range QQ+, AK", "range JJ-77, JTs, T9s"}},
      {"mc-turn-mixed3", "Ad Kh 2s 7c", {"Qs Js", "range 44+, AJ+, KQ, KJs", "random"}},
      {"mc-flop-mixed4", "Qh 9d 5c", {"As Ks", "range QQ+, AK", "random", "random"}},
  };
  for (const MonteCarloSpot& spot : spots) {
    const Board on = *spot.board == '\0' ? Board{} : board(spot.board);
    std::vector<equity::PlayerSpec> players;
    for (std::string_view seat : spot.seats) {
      if (seat == "random")
        players.emplace_back(equity::RandomSeat{});
      else if (seat.starts_with("range "))
        players.emplace_back(equity::RangeSeat{combos(seat.substr(6))});
      else
        players.emplace_back(equity::FixedSeat{two(std::string(seat).c_str())});
    }
    Row row{spot.name, false, 1, {[players, samples, on] { return ours_monte_carlo(players, samples, on); }}, {}};
#ifdef QUORBIND_WITH_OMPEVAL
    std::vector<omp::CardRange> ranges;
    for (std::string_view seat : spot.seats) {
      if (seat == "random") {
        ranges.emplace_back("random");
      } else if (seat.starts_with("range ")) {
        ranges.push_back(omp_range(seat.substr(6)));
      } else {
        ranges.push_back(omp_hand(two(std::string(seat).c_str())));
      }
    }
    const std::uint64_t board_mask = omp_mask(on);
    row.peer.call = [ranges, samples, threads, board_mask] {
      return omp_monte_carlo(ranges, samples, threads, board_mask);
    };
#endif
    rows.push_back(std::move(row));
  }
  const Board flop = board(flop_text);
  struct Spot {
    const char* name;
    const char* hero;
    std::string_view villain;
    int calls;
  };
  for (const Spot& spot :
       {Spot{"versus-ak", "As Ks", Combos::PERCENT_2_5, 1000}, Spot{"versus-qj", "Qs Js", Combos::PERCENT_10, 400}}) {
    const Versus versus{two(spot.hero), combos(spot.villain), flop};
    Row row{spot.name, true, spot.calls, {[versus] { return exact_outcome(versus.combined_odds_at_flop()); }}, {}};
#ifdef QUORBIND_WITH_OMPEVAL
    const std::vector<omp::CardRange> ranges{omp_hand(two(spot.hero)), omp_range(spot.villain)};
    const std::uint64_t board_mask = omp_mask(flop);
    row.peer.call = [ranges, board_mask, threads] { return omp_exact(ranges, board_mask, threads); };
#endif
    rows.push_back(std::move(row));
  }
  for (const auto& [name, text, calls] :
       {std::tuple{"range5", Combos::PERCENT_5, 40}, std::tuple{"range10", Combos::PERCENT_10, 12}}) {
    const RangeEquity range_equity{combos(text), combos(text), flop};
    Row row{name,
            true,
            calls,
            {[range_equity] { return exact_outcome(expect(range_equity.combined_odds(), "RangeEquity")); }},
            {}};
#ifdef QUORBIND_WITH_OMPEVAL
    const omp::CardRange range = omp_range(text);
    const std::uint64_t board_mask = omp_mask(flop);
    row.peer.call = [range, board_mask, threads] { return omp_exact({range, range}, board_mask, threads); };
#endif
    rows.push_back(std::move(row));
  }
  return rows;
}

// Exact spots beside the named rows, on boards of every texture (rainbow, two-tone, monotone,
// paired), flops and turns, ranges from one hand to half of all hands; hero hands with a made
// flush and with a draw. A Versus spot's hero is one hand, a RangeEquity spot's a range.
struct ExactSpot {
  const char* name;
  bool range_vs_range;
  std::string_view hero;
  std::string_view villain;
  const char* board;
};

constexpr std::string_view kHalfRange = "22+, A2+, K2+, Q2+, J4+, T6+, 96+, 86+, 75s+, 64s+, 53s+";

constexpr ExactSpot kExactSpots[] = {
    {"spot-ak-mono", false, "As Ks", Combos::PERCENT_2_5, "9s 7s 2s"},
    {"spot-ak-mono-off", false, "As Ks", Combos::PERCENT_2_5, "Qh Jh Th"},
    {"spot-ak-twotone", false, "As Ks", Combos::PERCENT_2_5, "Ts 9d 2d"},
    {"spot-ak-paired", false, "As Ks", Combos::PERCENT_2_5, "7h 7d 2c"},
    {"spot-ak-one-hand", false, "As Ks", "KK", "Kh 9d 2c"},
    {"spot-ak-turn", false, "As Ks", Combos::PERCENT_2_5, "Ad Kh 2s 7c"},
    {"spot-ak-turn-mono", false, "As Ks", Combos::PERCENT_2_5, "9s 7s 2s 5h"},
    {"spot-65-draw", false, "6h 5h", Combos::PERCENT_10, "8h 7h 2c"},
    {"spot-qj-paired", false, "Qs Js", Combos::PERCENT_10, "8d 8c 3h"},
    {"spot-qj-turn", false, "Qs Js", Combos::PERCENT_10, "Ad Kh 2s 7c"},
    {"spot-qj-33", false, "Qs Js", Combos::PERCENT_33, "Ad Kh 2s"},
    {"spot-qj-33-mono", false, "Qs Js", Combos::PERCENT_33, "9h 7h 2h"},
    {"spot-qj-50", false, "Qs Js", kHalfRange, "8c 7d 2s"},
    {"spot-qj-50-turn", false, "Qs Js", kHalfRange, "8c 7d 2s Jh"},
    {"spot-range-one", true, "KK", "AA", "Kh 9d 2c"},
    {"spot-range2-33-mono", true, Combos::PERCENT_2_5, Combos::PERCENT_33, "9s 7s 2s"},
    {"spot-range5-mono", true, Combos::PERCENT_5, Combos::PERCENT_5, "9s 7s 2s"},
    {"spot-range10-mono", true, Combos::PERCENT_10, Combos::PERCENT_10, "Qh Jh Th"},
    {"spot-range5-twotone", true, Combos::PERCENT_5, Combos::PERCENT_5, "Ts 9d 2d"},
    {"spot-range10-paired", true, Combos::PERCENT_10, Combos::PERCENT_10, "7h 7d 2c"},
    {"spot-range5-turn", true, Combos::PERCENT_5, Combos::PERCENT_5, "Ad Kh 2s 7c"},
    {"spot-range10-turn-mono", true, Combos::PERCENT_10, Combos::PERCENT_10, "9s 7s 2s 5h"},
    {"spot-range20", true, Combos::PERCENT_20, Combos::PERCENT_20, "Ad Kh 2s"},
    {"spot-range33-turn", true, Combos::PERCENT_33, Combos::PERCENT_33, "Qc 8d 4h 3s"},
};

// About this long for a timed run of the slower side: the spots' calls take from microseconds to
// tens of milliseconds, and both sides make as many calls.
constexpr double kSpotRunSeconds = 0.05;

// Seconds per call, over calls made for at least ten milliseconds after an untimed first one.
double seconds_per_call(const std::function<Outcome()>& call) {
  call();
  int calls = 0;
  const auto start = Clock::now();
  double seconds = 0;
  for (; seconds < 0.01; seconds = std::chrono::duration<double>(Clock::now() - start).count()) {
    call();
    ++calls;
  }
  return seconds / calls;
}

std::vector<Row> make_spot_rows(const std::set<std::string>& wanted, [[maybe_unused]] unsigned threads) {
  std::vector<Row> rows;
  for (const ExactSpot& spot : kExactSpots) {
    if (!wanted.empty() && wanted.count(spot.name) == 0) continue;
    const Board spot_board = board(spot.board);
    Row row{spot.name, true, 1, {}, {}};
    if (spot.range_vs_range) {
      const RangeEquity range_equity{combos(spot.hero), combos(spot.villain), spot_board};
      row.ours.call = [range_equity] { return exact_outcome(expect(range_equity.combined_odds(), "RangeEquity")); };
    } else {
      const Versus versus{two(std::string(spot.hero).c_str()), combos(spot.villain), spot_board};
      row.ours.call = [versus] { return exact_outcome(versus.combined_odds_at_turn()); };
    }
#ifdef QUORBIND_WITH_OMPEVAL
    const std::uint64_t board_mask = omp_mask(spot_board);
    const std::vector<omp::CardRange> ranges{
        spot.range_vs_range ? omp_range(spot.hero) : omp_hand(two(std::string(spot.hero).c_str())),
        omp_range(spot.villain)};
    row.peer.call = [ranges, board_mask, threads] { return omp_exact(ranges, board_mask, threads); };
#endif
    double slower = seconds_per_call(row.ours.call);
    if (row.peer.call) slower = std::max(slower, seconds_per_call(row.peer.call));
    row.calls = static_cast<int>(std::clamp(kSpotRunSeconds / slower, 1.0, 100000.0));
    rows.push_back(std::move(row));
  }
  return rows;
}

// Whether both sides give the same answer: exact counts equal, Monte Carlo equities within 4.5
// standard errors of their difference.
bool check(const Row& row, const Outcome& ours, const Outcome& peer) {
  bool same = true;
  if (row.exact) {
    same = ours.counts == peer.counts;
    std::printf("check %s: ours %llu/%llu/%llu, OMPEval %llu/%llu/%llu wins/losses/draws: %s\n", row.name.c_str(),
                static_cast<unsigned long long>(ours.counts.wins), static_cast<unsigned long long>(ours.counts.losses),
                static_cast<unsigned long long>(ours.counts.draws), static_cast<unsigned long long>(peer.counts.wins),
                static_cast<unsigned long long>(peer.counts.losses), static_cast<unsigned long long>(peer.counts.draws),
                same ? "equal" : "DIFFER");
    return same;
  }
  std::printf("check %s: %llu and %llu samples, equity ours / OMPEval:", row.name.c_str(),
              static_cast<unsigned long long>(ours.samples), static_cast<unsigned long long>(peer.samples));
  same = ours.equity.size() == peer.equity.size();
  for (std::size_t i = 0; same && i < ours.equity.size(); ++i) {
    const double a = ours.equity[i], b = peer.equity[i];
    const double error =
        std::sqrt(a * (1 - a) / static_cast<double>(ours.samples) + b * (1 - b) / static_cast<double>(peer.samples));
    const bool close = std::abs(a - b) <= 4.5 * error;
    std::printf(" %.4f/%.4f%s", a, b, close ? "" : "(!)");
    same = same && close;
  }
  std::printf(": %s\n", same ? "agree" : "DIFFER");
  return same;
}

// Seconds for `calls` calls, and the work done: samples or calls.
std::pair<double, std::uint64_t> timed(const Row& row, const Side& side) {
  std::uint64_t samples = 0;
  const auto start = Clock::now();
  for (int i = 0; i < row.calls; ++i) samples += side.call().samples;
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return {seconds, row.exact ? static_cast<std::uint64_t>(row.calls) : samples};
}

double thread_start_seconds() {
  constexpr int kStarts = 100;
  const auto start = Clock::now();
  for (int i = 0; i < kStarts; ++i) std::thread([] {}).join();
  return std::chrono::duration<double>(Clock::now() - start).count() / kStarts;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 7;
  std::uint64_t samples = 2'000'000;
  bool ours_only = false;
  const char* flop = "Ad Kh 2s";
  std::set<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--samples") == 0 && i + 1 < argc) {
      samples = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--flop") == 0 && i + 1 < argc) {
      flop = argv[++i];
    } else if (std::strcmp(argv[i], "--ours-only") == 0) {
      ours_only = true;
    } else if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc) {
      std::string list = argv[++i];
      for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        wanted.insert(list.substr(at, comma - at));
        at = comma + 1;
      }
    } else {
      std::fprintf(
          stderr,
          "usage: equity_bench [--rows NAME,NAME...] [--rounds N] [--samples N] [--flop CARDS] [--ours-only]\n");
      return 2;
    }
  }
#ifndef QUORBIND_WITH_OMPEVAL
  ours_only = true;
#endif
  const auto threads = static_cast<unsigned>(parallel::worker_count());
  std::printf("workers %u\n", threads);

  std::vector<Row> rows;
  for (Row& row : make_rows(flop, samples, threads))
    if (wanted.empty() || wanted.count(row.name)) rows.push_back(std::move(row));
  for (Row& row : make_spot_rows(wanted, threads)) rows.push_back(std::move(row));

  // The first call of each side, untimed: it starts our pool and fills both sides' tables.
  bool all_agree = true;
  for (const Row& row : rows) {
    const Outcome ours = row.ours.call();
    if (!ours_only) all_agree = check(row, ours, row.peer.call()) && all_agree;
  }
  std::fflush(stdout);
  if (!all_agree) return 1;

  for (int round = 0; round < rounds; ++round) {
    for (const Row& row : rows) {
      for (int turn = 0; turn < 2; ++turn) {
        const bool ours_turn = (turn == 0) == (round % 2 == 0);
        if (!ours_turn && ours_only) continue;
        const auto [seconds, work] = timed(row, ours_turn ? row.ours : row.peer);
        std::printf("run %s %s %d %.6f %llu %s\n", row.name.c_str(), ours_turn ? "ours" : "omp", round, seconds,
                    static_cast<unsigned long long>(work), row.exact ? "calls" : "samples");
      }
    }
    if (!ours_only) std::printf("thread-start %d %.9f\n", round, thread_start_seconds());
    std::fflush(stdout);
  }
  return 0;
}
