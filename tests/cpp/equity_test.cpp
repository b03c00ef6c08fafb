// The equity engine: its seeded generators, errors, method choice, exact enumeration, and Monte
// Carlo trials checked against a plain re-implementation of the trial rules, drawn in lanes as
// one at a time.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "analysis/equity/engine.hpp"
#include "analysis/equity/seeded_rng.hpp"
#include "analysis/equity/tally.hpp"
#include "analysis/equity/trials.hpp"
#include "analysis/gto/combos.hpp"
#include "analysis/gto/twos.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/cards.hpp"
#include "check.hpp"

using namespace quorbind;
using namespace quorbind::equity;

namespace {

__extension__ using Uint128 = unsigned __int128;

Card card(const char* text) { return *Card::from_str(text); }
Two two(const char* text) { return *Two::from_str(text); }
Board board(const char* text) { return *Board::from_str(text); }

EquityRequest fixed_request(std::initializer_list<const char*> seats, Board on = Board{}) {
  EquityRequest request;
  for (const char* seat : seats) request.players.emplace_back(FixedSeat{two(seat)});
  request.board = on;
  return request;
}

// Published reference outputs.
void generators() {
  SplitMix64 split(1234567);
  for (std::uint64_t want :
       std::initializer_list<std::uint64_t>{6457827717110365317u, 3203168211198807973u, 9817491932198370423u,
                                            4593380528125082431u, 16408922859458223821u})
    CHECK_EQ(split.next(), want);
  Xoshiro256pp xoshiro(1, 2, 3, 4);
  for (std::uint64_t want : std::initializer_list<std::uint64_t>{
           41943041u, 58720359u, 3588806011781223u, 3591011842654386u, 9228616714210784205u, 9973669472204895162u,
           14011001112246962877u, 12406186145184390807u, 15849039046786891736u, 10450023813501588000u})
    CHECK_EQ(xoshiro.next_u64(), want);
}

// index_below(n) is the top word of (x * 2^32 + y) * n / 2^64 for the next two 32-bit values
// x and y, and reads y only when x alone cannot decide it.
void uniform_index() {
  int two_value_draws = 0;
  for (std::uint32_t n : {1u, 2u, 3u, 7u, 27u, 47u, 52u, 1326u, 0x80000001u, 0xFFFFFFFFu}) {
    for (std::uint64_t seed = 0; seed < 2000; ++seed) {
      Xoshiro256pp rng = Xoshiro256pp::seeded(seed);
      Xoshiro256pp copy = rng;
      const std::uint64_t x = copy.next_u32(), y = copy.next_u32();
      const auto want = static_cast<std::uint32_t>((((Uint128{x} << 32) | y) * n) >> 64);
      const bool needs_y = ((x * n) & 0xFFFFFFFFu) > (std::uint64_t{1} << 32) - n;
      const std::uint32_t got = rng.index_below(n);
      if (got != want) CHECK_EQ(got, want);
      Xoshiro256pp after = Xoshiro256pp::seeded(seed);
      for (int i = 0; i < (needs_y ? 2 : 1); ++i) after.next_u64();
      if (rng.next_u64() != after.next_u64()) CHECK(false);
      two_value_draws += needs_y;
    }
  }
  CHECK(two_value_draws > 0);
}

void errors_in_order() {
  struct Case {
    const char* what;
    EquityRequest request;
    QVError::Kind error;
  };
  EquityRequest eleven = fixed_request(
      {"As Ah", "Ks Kh", "Qs Qh", "Js Jh", "Ts Th", "9s 9h", "8s 8h", "7s 7h", "6s 6h", "5s 5h", "4s 4h"});
  eleven.board.flop.cards = {card("As"), Card{}, Card{}};
  EquityRequest repeated_flop = fixed_request({"Kd Kc", "2d 2c"});
  repeated_flop.board.flop.cards = {card("As"), card("As"), card("2h")};
  const Case cases[] = {
      {"eleven seats before a bad board", eleven, QVError::TooManyHands},
      {"a flop with a repeat", repeated_flop, QVError::InvalidCardCount},
      {"two cards",
       [] {
         auto r = fixed_request({"As Ah", "Kd Kc"});
         r.board.turn = card("2h");
         r.board.river = card("3h");
         return r;
       }(),
       QVError::InvalidCardCount},
      {"a hand card on the board", fixed_request({"As Ah", "Kd Kc"}, board("As 7h 2c")), QVError::DuplicateCard},
      {"two hands sharing a card", fixed_request({"As Ah", "Ah Kc", "Qd Qc"}), QVError::DuplicateCard},
      {"a known hand with a blank card",
       [] {
         auto r = fixed_request({"As Ah", "Kd Kc"});
         r.players.emplace_back(FixedSeat{Two{{card("2c"), Card{}}}});
         return r;
       }(),
       QVError::DuplicateCard},
      {"a blank known hand",
       [] {
         auto r = fixed_request({"As Ah", "Kd Kc"});
         r.players.emplace_back(FixedSeat{Two::blank()});
         return r;
       }(),
       QVError::DuplicateCard},
      {"board and hand overlap after a seat of another kind",
       [] {
         auto r = fixed_request({"As Ah"}, board("7h 7d 2c"));
         r.players.insert(r.players.begin(), RandomSeat{});
         r.players.emplace_back(FixedSeat{two("7h 3c")});
         return r;
       }(),
       QVError::DuplicateCard},
  };
  for (const Case& c : cases) {
    const Result<EquityReport> report = compute(c.request);
    if (report || report.error().kind() != c.error) std::printf("case: %s\n", c.what);
    CHECK(!report && report.error().kind() == c.error);
  }
}

// The literal best-of-21 value of two hole cards and five board cards.
std::uint16_t literal_value(const Two& hand, const std::array<Card, 5>& b) {
  const Seven seven{{hand[0], hand[1], b[0], b[1], b[2], b[3], b[4]}};
  std::uint16_t best = 0;
  for (const FivePositions& p : SEVEN_FIVE_CARD_PERMUTATIONS) {
    const std::uint16_t v = hand_rank_value(five_from_permutation(seven, p));
    if (v != 0 && (best == 0 || v < best)) best = v;
  }
  return best;
}

struct Counts {
  std::vector<std::uint64_t> wins, ties;
  std::uint64_t trials = 0;
  bool operator==(const Counts&) const = default;
};

void add_board(Counts& counts, const std::vector<std::uint16_t>& values) {
  const std::uint16_t best = *std::min_element(values.begin(), values.end());
  const auto winners = std::count(values.begin(), values.end(), best);
  for (std::size_t s = 0; s < values.size(); ++s)
    if (values[s] == best) ++(winners == 1 ? counts.wins[s] : counts.ties[s]);
  ++counts.trials;
}

Counts counts_of(const EquityReport& report) {
  Counts c;
  for (const PlayerEquity& p : report.players) {
    c.wins.push_back(p.wins);
    c.ties.push_back(p.ties);
  }
  c.trials = report.trials;
  return c;
}

void method_choice_and_exact_enumeration() {
  // Three hands and a flop: C(43, 2) = 903 boards.
  const EquityRequest request = fixed_request({"As Ah", "Kd Kc", "8h 7h"}, board("9h 6h 2c"));
  const Result<EquityReport> exact = compute(request);
  CHECK(exact && exact->method == Method::Exact && exact->trials == 903);

  const std::vector<Two> seats = {two("As Ah"), two("Kd Kc"), two("8h 7h")};
  const Cards known = board("9h 6h 2c").cards();
  const Cards pool = Cards::from({card("As"), card("Ah"), card("Kd"), card("Kc"), card("8h"), card("7h"), known[0],
                                  known[1], known[2]})
                         .deck_minus();
  Counts want{std::vector<std::uint64_t>(3), std::vector<std::uint64_t>(3), 0};
  for (std::size_t t = 0; t < pool.len(); ++t)
    for (std::size_t r = t + 1; r < pool.len(); ++r) {
      std::vector<std::uint16_t> values;
      for (const Two& s : seats) values.push_back(literal_value(s, {known[0], known[1], known[2], pool[t], pool[r]}));
      add_board(want, values);
    }
  CHECK(exact && counts_of(*exact) == want);
  double equity = 0;
  for (const PlayerEquity& p : exact->players) equity += p.equity;
  CHECK(std::abs(equity - 1.0) < 1e-12);
  const Result<EquityReport> again = compute(request);
  CHECK(again && counts_of(*again) == counts_of(*exact));

  struct Case {
    std::uint64_t threshold;
    Method method;
  };
  for (const Case& c : {Case{903, Method::Exact}, Case{902, Method::MonteCarlo}}) {
    EquityRequest r = request;
    r.exact_threshold = c.threshold;
    const Result<EquityReport> report = compute(r);
    CHECK(report && report->method == c.method);
  }

  // A flop and a river without a turn is a four-card board: 42 river cards.
  EquityRequest no_turn = fixed_request({"As Ah", "Kd Kc", "8h 7h"});
  no_turn.board.flop = board("9h 6h 2c").flop;
  no_turn.board.river = card("3s");
  const Result<EquityReport> four = compute(no_turn);
  CHECK(four && four->method == Method::Exact && four->trials == 42);

  // A full board is one board; a board royal flush splits among all three seats.
  const Result<EquityReport> river = compute(fixed_request({"As Ah", "Kd Kc", "8h 7h"}, board("9h 6h 2c Ts 4d")));
  CHECK(river && river->trials == 1 && river->players[2].win == 1.0 && river->players[0].equity == 0.0);
  const Result<EquityReport> split = compute(fixed_request({"2c 3d", "4c 5d", "6c 7d"}, board("As Ks Qs Js Ts")));
  CHECK(split && split->trials == 1);
  for (const PlayerEquity& p : split->players) CHECK(p.wins == 0 && p.ties == 1 && p.equity == 1.0 / 3 && p.tie == 1.0);
}

// The trial rules written out plainly: the generator of (seed XOR i), seats in order (a range
// redraws up to 64 positions, a random seat draws two cards), then the board's missing cards,
// each card drawn by up to 256 positions into the pool.
// `equity`, when given, gets each seat's sum of pot shares, trial by trial.
Counts plain_monte_carlo(const std::vector<Resolved>& seats, const std::vector<Card>& known,
                         const std::vector<Card>& pool, std::uint64_t iterations, std::uint64_t seed,
                         std::vector<double>* equity = nullptr) {
  Counts counts{std::vector<std::uint64_t>(seats.size()), std::vector<std::uint64_t>(seats.size()), 0};
  if (equity != nullptr) equity->assign(seats.size(), 0.0);
  for (std::uint64_t i = 0; i < iterations; ++i) {
    Xoshiro256pp rng = Xoshiro256pp::seeded(seed ^ i);
    auto index = [&](std::size_t n) {
      const std::uint64_t x = rng.next_u32();
      const std::uint64_t low = (x * n) & 0xFFFFFFFFu;
      std::uint64_t idx = (x * n) >> 32;
      if (low > (std::uint64_t{1} << 32) - n &&
          low + ((std::uint64_t{rng.next_u32()} * n) >> 32) >= (std::uint64_t{1} << 32))
        ++idx;
      return idx;
    };
    std::set<std::uint32_t> used;
    auto draw_card = [&]() -> std::optional<Card> {
      for (int k = 0; k < 256; ++k) {
        const Card c = pool[index(pool.size())];
        if (!used.count(c.word)) return c;
      }
      return std::nullopt;
    };
    std::vector<Two> hands;
    bool failed = false;
    for (const Resolved& seat : seats) {
      if (failed) break;
      if (const Two* fixed = std::get_if<Two>(&seat)) {
        hands.push_back(*fixed);
      } else if (const auto* list = std::get_if<std::vector<Two>>(&seat)) {
        std::optional<Two> taken;
        for (int k = 0; k < 64 && !taken; ++k) {
          const Two h = (*list)[index(list->size())];
          if (!used.count(h[0].word) && !used.count(h[1].word)) taken = h;
        }
        if (!taken)
          failed = true;
        else {
          used.insert(taken->cards[0].word);
          used.insert(taken->cards[1].word);
          hands.push_back(*taken);
        }
      } else {
        std::optional<Card> a = draw_card();
        if (a) used.insert(a->word);
        std::optional<Card> b = a ? draw_card() : std::nullopt;
        if (!b)
          failed = true;
        else {
          used.insert(b->word);
          hands.push_back(*Two::make(*a, *b));
        }
      }
    }
    std::vector<Card> full = known;
    while (!failed && full.size() < 5) {
      std::optional<Card> c = draw_card();
      if (!c)
        failed = true;
      else {
        used.insert(c->word);
        full.push_back(*c);
      }
    }
    if (failed) continue;
    // No card twice in a trial.
    std::set<std::uint32_t> all;
    for (const Two& h : hands) all.insert({h[0].word, h[1].word});
    for (Card c : full) all.insert(c.word);
    CHECK_EQ(all.size(), 2 * hands.size() + 5);
    std::vector<std::uint16_t> values;
    for (const Two& h : hands) values.push_back(literal_value(h, {full[0], full[1], full[2], full[3], full[4]}));
    add_board(counts, values);
    if (equity == nullptr) continue;
    const std::uint16_t best = *std::min_element(values.begin(), values.end());
    const auto winners = static_cast<double>(std::count(values.begin(), values.end(), best));
    for (std::size_t s = 0; s < values.size(); ++s)
      if (values[s] == best) (*equity)[s] += 1.0 / winners;
  }
  return counts;
}

// Hands of the deck that hold either card: a range that mostly collides with a seat holding them.
std::vector<Two> hands_holding(Card a, Card b) {
  std::vector<Two> hands;
  for (Card c : Cards::deck().to_vec())
    for (Card held : {a, b})
      if (c != a && c != b) hands.push_back(*Two::make(held, c));
  return hands;
}

// A Monte Carlo spot: its seats and its board, with the pool the engine would draw from.
struct Spot {
  const char* what;
  std::vector<Resolved> seats;
  std::vector<Card> board;
  bool often_runs_out = false;  // a range seat runs out of draws in many trials

  Cards pool() const {
    Cards dead = Cards::from(std::span<const Card>(board));
    for (const Resolved& seat : seats)
      if (const Two* fixed = std::get_if<Two>(&seat)) dead.append(Cards::from({fixed->cards[0], fixed->cards[1]}));
    return dead.deck_minus();
  }
};

std::vector<Spot> monte_carlo_spots() {
  const std::vector<Card> flop = board("Kh 9d 4c").cards().to_vec();
  const std::vector<Two> range = {two("Qs Qh"), two("Qd Qc"), two("Js Th"), two("Ac 2c")};
  std::vector<Two> mostly_blocked = hands_holding(card("Kd"), card("Kc"));
  mostly_blocked.push_back(two("2s 2h"));
  return {
      {"two fixed seats on a turn", {two("As Ah"), two("Kd Kc")}, board("Qh 9d 4c 2s").cards().to_vec()},
      {"two fixed seats and a random one on a turn",
       {two("As Ah"), two("Kd Kc"), RandomSeat{}},
       board("Qh 9d 4c 2s").cards().to_vec()},
      // Fixed seats after drawn ones, and river cards on which fixed seats tie among themselves.
      {"random, fixed, range and fixed seats on a turn",
       {RandomSeat{}, two("5s 3h"), range, two("5d 3c")},
       board("Kh 9d 4c 2s").cards().to_vec()},
      {"random seats only on a turn",
       {RandomSeat{}, RandomSeat{}, RandomSeat{}},
       board("Kh Qh 4c 2s").cards().to_vec()},
      {"a fixed seat against a range on a turn", {two("8s 7s"), range}, board("Kh 9d 4c 2s").cards().to_vec()},
      {"three fixed seats preflop", {two("As Ah"), two("2d 2c"), two("Kh Qh")}, {}},
      {"ten fixed seats preflop",
       {two("As Ah"), two("Kd Kc"), two("Qs Qh"), two("Jd Jc"), two("Ts Th"), two("9d 9c"), two("8s 8h"), two("7d 7c"),
        two("6s 6h"), two("5d 5c")},
       {}},
      {"fixed, range and random on a flop", {two("As Ah"), range, RandomSeat{}}, flop},
      {"two fixed seats and a random one on a flop", {two("As Ah"), two("Kd Kc"), RandomSeat{}}, flop},
      {"random seats only on a flop", {RandomSeat{}, RandomSeat{}}, flop},
      {"a fixed seat against five random ones preflop",
       {two("As Ah"), RandomSeat{}, RandomSeat{}, RandomSeat{}, RandomSeat{}, RandomSeat{}},
       {}},
      {"random seats only", {RandomSeat{}, RandomSeat{}, RandomSeat{}, RandomSeat{}}, {}},
      {"a random seat before a range seat preflop",
       {RandomSeat{}, Twos::from(*Combos::from_str("QQ+, AK")).to_vec()},
       {}},
      {"a fixed seat, two ranges and a random seat preflop",
       {two("5s 4s"), Twos::from(*Combos::from_str("QQ+, AK")).to_vec(),
        Twos::from(*Combos::from_str("JJ-77, JTs, T9s")).to_vec(), RandomSeat{}},
       {}},
      {"nine random seats", std::vector<Resolved>(9, RandomSeat{}), {}},
      {"overlapping ranges and random seats",
       {Twos::from(*Combos::from_str("AA")).to_vec(), Twos::from(*Combos::from_str("KK+")).to_vec(), RandomSeat{},
        RandomSeat{}},
       {}},
      // Two seats, few cards drawn: the counting of one batch of lanes runs while the next draws.
      {"a fixed seat against a random one on a turn",
       {two("As Ah"), RandomSeat{}},
       board("Qh 9d 4c 2s").cards().to_vec()},
      {"a fixed seat against a random one on a flop", {two("As Ah"), RandomSeat{}}, flop},
      {"a range against a random seat on a flop", {range, RandomSeat{}}, flop},
      {"a fixed seat against a range preflop", {two("Ts 9s"), Twos::from(*Combos::from_str("QQ+, AK")).to_vec()}, {}},
      {"two ranges preflop",
       {Twos::from(*Combos::from_str("QQ+, AK")).to_vec(), Twos::from(*Combos::from_str("44+, AJ+, KQ, KJs")).to_vec()},
       {}},
      {"two random seats preflop", {RandomSeat{}, RandomSeat{}}, {}},
      // One hand of 101 is free of K♦ K♣: the second seat runs out of draws in about half the trials.
      {"a range seat that often runs out of draws", {std::vector<Two>{two("Kd Kc")}, mostly_blocked}, {}, true},
  };
}

void monte_carlo_matches_the_plain_rules() {
  // Not multiples of eight, so that trials run both in lanes and one at a time; the first few
  // enough to stay on the calling thread, the second many enough for the pool.
  for (const std::uint64_t iterations : {2003, 20003})
    for (const Spot& spot : monte_carlo_spots()) {
      const Cards pool = spot.pool();
      const Tally tally = monte_carlo(spot.seats, spot.board, pool.as_span(), 5 - spot.board.size(), spot.seats.size(),
                                      iterations, kDefaultSeed);
      std::vector<double> equity;
      const Counts plain = plain_monte_carlo(spot.seats, spot.board, pool.to_vec(), iterations, kDefaultSeed, &equity);
      const bool same = counts_of(tally.into_report(Method::MonteCarlo)) == plain;
      if (!same) std::printf("case: %s, %llu trials\n", spot.what, static_cast<unsigned long long>(iterations));
      CHECK(same);
      for (std::size_t s = 0; s < equity.size(); ++s) CHECK(std::abs(tally.equity[s] - equity[s]) < 1e-9);
    }

  // Two range seats that hold only the same hand: the second never finds it free.
  const std::vector<Resolved> blocked = {std::vector<Two>{two("Qs Qh")}, std::vector<Two>{two("Qs Qh")}};
  CHECK_EQ(monte_carlo(blocked, {}, Cards::deck().as_span(), 5, 2, 500, kDefaultSeed).trials, std::uint64_t{0});
}

// Every trial of a block is counted once, whether it ends a batch of lanes, is drawn alone after
// the batches, or follows a batch of lanes in a batch left to be drawn alone.
void monte_carlo_counts_every_trial_once() {
  struct Case {
    const char* what;
    std::uint64_t seed;
  };
  const Case cases[] = {
      {"a fixed seat against a random one on a turn", kDefaultSeed},
      {"a range seat that often runs out of draws", kDefaultSeed},
      // Trial 11 of this seed draws a card index of two values, so trials 8 .. 15 are drawn alone
      // after trials 0 .. 7 drew in lanes.
      {"three fixed seats preflop", 18433952},
  };
  const std::vector<Spot> spots = monte_carlo_spots();
  for (const Case& c : cases) {
    const Spot& spot =
        *std::find_if(spots.begin(), spots.end(), [&](const Spot& s) { return std::string(s.what) == c.what; });
    const Cards pool = spot.pool();
    for (std::uint64_t iterations : {1, 7, 8, 9, 16, 23, 1024, 1025, 2056}) {
      const Tally tally = monte_carlo(spot.seats, spot.board, pool.as_span(), 5 - spot.board.size(), spot.seats.size(),
                                      iterations, c.seed);
      const Counts plain = plain_monte_carlo(spot.seats, spot.board, pool.to_vec(), iterations, c.seed);
      const bool same = counts_of(tally.into_report(Method::MonteCarlo)) == plain;
      if (!same) std::printf("case: %s, %llu trials\n", c.what, static_cast<unsigned long long>(iterations));
      CHECK(same);
    }
  }
}

// Eight trials drawn side by side settle on the picks each draws alone, or are left to be drawn
// alone; on every spot most of them are drawn side by side.
void lanes_draw_what_one_at_a_time_draws() {
  struct Case {
    Spot spot;
    std::uint64_t seed;
  };
  std::vector<Case> cases;
  for (Spot& spot : monte_carlo_spots()) cases.push_back({std::move(spot), kDefaultSeed});
  // Trial 3 of this seed draws a card whose index takes a second 32-bit value, which raises it;
  // trial 5 of the next one does so for a range seat's first list position.
  cases.push_back({{"a card index of two values", {two("As Ah"), two("2d 2c"), two("Kh Qh")}, {}}, 18433960});
  std::vector<Two> every_hand;
  const std::vector<Card> deck = Cards::deck().to_vec();
  for (std::size_t a = 0; a < deck.size(); ++a)
    for (std::size_t b = a + 1; b < deck.size(); ++b) every_hand.push_back(*Two::make(deck[a], deck[b]));
  cases.push_back({{"a list index of two values", {every_hand, RandomSeat{}}, {}}, 2666131});
  cases.push_back({{"nothing to draw", {two("As Ah"), two("Kd Kc")}, board("Qh 9d 4c 2s 2h").cards().to_vec()}, 7});
  for (const Case& c : cases) {
    const Cards pool = c.spot.pool();
    const Trials trials(c.spot.seats, c.spot.board, pool.as_span(), 5 - c.spot.board.size(), c.seed);
    std::size_t steps = 5 - c.spot.board.size();
    for (const Resolved& seat : c.spot.seats)
      steps += std::holds_alternative<RandomSeat>(seat) ? 2 : std::holds_alternative<Two>(seat) ? 0 : 1;
    int side_by_side = 0, batches = 0;
    for (std::uint64_t first = 0; first < 2000; first += kLanes, ++batches) {
      std::array<Picks, kLanes> lanes;
      if (!trials.draw_eight(first, lanes)) continue;
      ++side_by_side;
      for (std::size_t l = 0; l < kLanes; ++l) {
        Picks alone;
        const bool drawn = trials.draw_one(first + l, alone);
        const bool same = drawn && std::equal(alone.begin(), alone.begin() + steps, lanes[l].begin());
        if (!same) std::printf("case: %s, trial %llu\n", c.spot.what, static_cast<unsigned long long>(first + l));
        CHECK(same);
      }
    }
    // Lanes leave a batch to be drawn alone when a lane takes many draws for a step, as a seat
    // that runs out of draws does.
    const bool mostly = side_by_side * 10 >= batches * 9;
    if (!mostly && !c.spot.often_runs_out) std::printf("case: %s\n", c.spot.what);
    CHECK(mostly || c.spot.often_runs_out);
  }

  // The trial of two values draws other cards than one value per index would.
  const Cards pool = Cards::from({card("As"), card("Ah"), card("2d"), card("2c"), card("Kh"), card("Qh")}).deck_minus();
  const std::vector<Resolved> seats = {two("As Ah"), two("2d 2c"), two("Kh Qh")};
  const Trials trials(seats, {}, pool.as_span(), 5, 18433960);
  Picks picks;
  CHECK(trials.draw_one(3, picks));
  Xoshiro256pp rng = Xoshiro256pp::for_trial(18433960, 3);
  std::uint64_t used = 0;
  Picks one_value{};
  for (std::size_t d = 0; d < 5;) {
    const auto index = static_cast<std::uint32_t>((std::uint64_t{rng.next_u32()} * pool.len()) >> 32);
    if ((used >> index) & 1) continue;
    used |= std::uint64_t{1} << index;
    one_value[d++] = index;
  }
  CHECK(!std::equal(picks.begin(), picks.begin() + 5, one_value.begin()));
}

// Range seats resolve to their live hands, highest first, before any trial runs.
void range_seats() {
  auto with_ranges = [](std::initializer_list<const char*> ranges) {
    EquityRequest request = fixed_request({"As Ah"}, board("Ac 7h 2d"));
    for (const char* range : ranges) request.players.emplace_back(RangeSeat{*Combos::from_str(range)});
    return request;
  };
  struct Case {
    const char* what;
    EquityRequest request;
    std::optional<QVError::Kind> error;
  };
  const Case cases[] = {
      {"every hand of the range holds a dead card", with_ranges({"KK", "AA"}), QVError::InvalidHand},
      // Both ranges keep only A♦ A♣, so the second seat never finds it free and every trial fails.
      {"two seats that can only hold the same hand",
       [] {
         EquityRequest r = fixed_request({"As Ah"}, board("Ks 7h 2d"));
         r.players.emplace_back(RangeSeat{*Combos::from_str("AA")});
         r.players.emplace_back(RangeSeat{*Combos::from_str("AA")});
         return r;
       }(),
       QVError::InvalidHand},
      {"live hands remain", with_ranges({"KK", "QQ+, AK"}), std::nullopt},
  };
  for (const Case& c : cases) {
    const Result<EquityReport> report = compute(c.request);
    if (report.has_value() != !c.error) std::printf("case: %s\n", c.what);
    CHECK(report.has_value() == !c.error);
    if (c.error && !report) CHECK(report.error().kind() == *c.error);
  }

  // The counts equal the plain rules run over the resolved list.
  EquityRequest request = with_ranges({"QQ+, AK"});
  request.players.emplace_back(RandomSeat{});
  request.iterations = 2000;
  const Result<EquityReport> report = compute(request);
  std::vector<Two> live = Twos::from(*Combos::from_str("QQ+, AK")).to_vec();
  std::erase_if(live, [](const Two& h) {
    return h.contains(card("As")) || h.contains(card("Ah")) || h.contains(card("Ac")) || h.contains(card("7h")) ||
           h.contains(card("2d"));
  });
  const Cards pool = Cards::from({card("As"), card("Ah"), card("Ac"), card("7h"), card("2d")}).deck_minus();
  const Counts plain = plain_monte_carlo({two("As Ah"), live, RandomSeat{}}, board("Ac 7h 2d").cards().to_vec(),
                                         pool.to_vec(), 2000, kDefaultSeed);
  CHECK(report && report->method == Method::MonteCarlo && counts_of(*report) == plain);
}

void preflop_tables_run_monte_carlo() {
  const Result<EquityReport> ten = compute(
      fixed_request({"As Ah", "Kd Kc", "Qs Qh", "Jd Jc", "Ts Th", "9d 9c", "8s 8h", "7d 7c", "6s 6h", "5d 5c"}));
  CHECK(ten && ten->method == Method::MonteCarlo && ten->trials == 100000);
  EquityRequest unseeded = fixed_request({"As Ah", "Kd Kc", "Qs Qh"});
  unseeded.seed = std::nullopt;
  const Result<EquityReport> a = compute(unseeded), b = compute(fixed_request({"As Ah", "Kd Kc", "Qs Qh"}));
  CHECK(a && b && counts_of(*a) == counts_of(*b));
}

// Counts of a separate implementation of the trial sequence, run over the same requests: the one
// in tests/test_monte_carlo_sequence.py (Python integers, its own evaluator and deck order), which
// recomputes them with QUORBIND_SLOW_TESTS=1. The engine must match them exactly.
void counts_of_a_separate_implementation() {
  auto seats_of = [](std::initializer_list<const char*> fixed, std::initializer_list<const char*> ranges, int random) {
    EquityRequest request = fixed_request(fixed);
    for (const char* range : ranges) request.players.emplace_back(RangeSeat{*Combos::from_str(range)});
    for (int i = 0; i < random; ++i) request.players.emplace_back(RandomSeat{});
    return request;
  };
  struct Case {
    const char* what;
    EquityRequest request;
    std::uint64_t iterations;
    Counts want;
  };
  const Case cases[] = {
      {"three hands preflop, as DealEval asks",
       seats_of({"As Ah", "Kd Kc", "7h 6h"}, {}, 0),
       kDefaultIterations,
       {{60749, 17728, 21313}, {210, 210, 210}, 100000}},
      {"four hands preflop",
       seats_of({"Ks 2h", "9c 8c", "Td Th", "5s 4s"}, {}, 0),
       30000,
       {{5728, 5871, 12753, 5596}, {52, 52, 52, 52}, 30000}},
      {"ten hands preflop",
       seats_of({"As Ah", "Kd Kc", "Qs Qh", "Jd Jc", "Ts Th", "9d 9c", "8s 8h", "7d 7c", "6s 6h", "5d 5c"}, {}, 0),
       20000,
       {{4831, 3884, 2832, 2054, 1620, 1161, 897, 874, 878, 967}, std::vector<std::uint64_t>(10, 2), 20000}},
      {"fixed, range and random seats on a flop",
       [&] {
         EquityRequest r = seats_of({"As Ah"}, {"QQ+, AK"}, 1);
         r.board = board("Ac 7h 2d");
         return r;
       }(),
       20000,
       {{19412, 64, 524}, {0, 0, 0}, 20000}},
      {"overlapping ranges and random seats preflop",
       seats_of({}, {"AA", "KK+"}, 2),
       5000,
       {{2586, 715, 629, 551}, {492, 493, 43, 38}, 5000}},
  };
  for (const Case& c : cases) {
    EquityRequest request = c.request;
    request.iterations = c.iterations;
    const Result<EquityReport> report = compute(request);
    const bool same = report && report->method == Method::MonteCarlo && counts_of(*report) == c.want;
    if (!same) std::printf("case: %s\n", c.what);
    CHECK(same);
  }
}

void tallies() {
  const HandRank invalid{};
  auto rank = [](std::uint16_t v) { return HandRank::from_value(v); };
  struct Case {
    std::vector<HandRank> ranks;
    std::vector<std::uint64_t> wins, ties;
    std::vector<double> equity;
  };
  const Case cases[] = {
      {{rank(100), rank(50), rank(7000)}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}},
      {{rank(50), rank(100), rank(50)}, {0, 0, 0}, {1, 0, 1}, {0.5, 0, 0.5}},
      {{rank(9), rank(9), rank(9), rank(9)}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0.25, 0.25, 0.25, 0.25}},
      {{invalid, rank(7462)}, {0, 1}, {0, 0}, {0, 1}},
      {{rank(7462), invalid}, {1, 0}, {0, 0}, {1, 0}},
      {{invalid, invalid, invalid}, {0, 0, 0}, {1, 1, 1}, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
  };
  for (const Case& c : cases) {
    const Tally t = tally_from_ranks(c.ranks, c.ranks.size());
    CHECK(t.wins == c.wins && t.ties == c.ties && t.equity == c.equity && t.trials == 1);
    // The fast path for valid hands counts the same.
    if (std::none_of(c.ranks.begin(), c.ranks.end(), [](const HandRank& r) { return r.is_invalid(); })) {
      std::vector<std::uint16_t> values;
      for (const HandRank& r : c.ranks) values.push_back(r.value);
      Tally fast = Tally::zeroed(values.size());
      fast.add_valid_board(values);
      CHECK(fast.wins == c.wins && fast.ties == c.ties && fast.equity == c.equity && fast.trials == 1);
    }
  }
  CHECK_EQ(tally_from_ranks({}, 0).trials, std::uint64_t{1});

  const Tally sum = Tally::combine(tally_from_ranks(cases[0].ranks, 3), tally_from_ranks(cases[1].ranks, 3));
  CHECK(sum.wins == (std::vector<std::uint64_t>{0, 1, 0}) && sum.ties == (std::vector<std::uint64_t>{1, 0, 1}) &&
        sum.trials == 2);
  const EquityReport report = sum.into_report(Method::Exact);
  CHECK(report.trials == 2 && report.players[1].win == 0.5 && report.players[0].tie == 0.5 &&
        report.players[0].equity == 0.25 && report.method == Method::Exact);
  const EquityReport empty = Tally::zeroed(2).into_report(Method::MonteCarlo);
  CHECK(empty.trials == 0 && empty.players.size() == 2 && empty.players[0].equity == 0.0);
  CHECK_TEXT(std::string(method_name(Method::Hup)), "Hup");
  CHECK_TEXT(std::string(method_name(Method::MonteCarlo)), "MonteCarlo");
}

}  // namespace

int main() {
  generators();
  uniform_index();
  errors_in_order();
  method_choice_and_exact_enumeration();
  monte_carlo_matches_the_plain_rules();
  monte_carlo_counts_every_trial_once();
  lanes_draw_what_one_at_a_time_draws();
  range_seats();
  preflop_tables_run_monte_carlo();
  tallies();
  counts_of_a_separate_implementation();
  return testing::finish();
}
