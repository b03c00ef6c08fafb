// The embedded heads-up preflop table: its decoded content, the lookup contract, the decoder's
// handling of malformed bytes, and a sample of records recomputed by brute force.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "analysis/fast_eval.hpp"
#include "analysis/gto/odds.hpp"
#include "analysis/store/db/hup.hpp"
#include "analysis/store/embedded/hup_bytes.hpp"
#include "analysis/store/embedded/hup_cache.hpp"
#include "analysis/store/embedded/varint.hpp"
#include "arrays/hand_ranker.hpp"
#include "arrays/matchups/sorted_heads_up.hpp"
#include "arrays/two.hpp"
#include "card/bard.hpp"
#include "card/cards.hpp"
#include "check.hpp"
#include "util/parallel.hpp"

using namespace quorbind;
using hup_cache::HupMap;
using hup_cache::HupRecord;

namespace {

constexpr std::uint64_t kBoards = 1'712'304;
constexpr std::uint64_t kJ9 = 0x400000400000, k32 = 0x8008000000;  // J♦ 9♠, 3♥ 2♠
constexpr std::uint64_t kAA = 0x2001000, kKJ = 0x5000000000000;    // A♦ A♣, K♠ J♠

// Dereferences the parse result unchecked, so only well-formed hand text may be passed.
Two two(const char* text) { return *Two::from_str(text); }
// Card mask of a two-card hand, built the same way sample_matches_brute_force builds lookup keys,
// so it can be compared with the hex constants above.
std::uint64_t mask(const char* text) { return SortedHeadsUp::lower_as_bard(two(text)).bits; }

// Concatenates the varint encodings of the values in order; with five values after a count this is
// the record layout the decoder reads.
std::vector<std::uint8_t> encode(std::initializer_list<std::uint64_t> values) {
  std::vector<std::uint8_t> out;
  for (std::uint64_t v : values) varint::append(out, v);
  return out;
}

// Several threads make the process's first lookup at once: one decodes, all get the answer.
void concurrent_first_lookups() {
  std::vector<std::optional<WinLoseDraw>> found(8);
  std::vector<std::thread> threads;
  // Each thread writes only its own slot, and all threads start together, so whichever reaches the
  // table first triggers the decode while the others must wait for it.
  for (auto& slot : found) threads.emplace_back([&slot] { slot = hup_cache::lookup_odds(Bard{kJ9}, Bard{k32}); });
  for (auto& t : threads) t.join();
  for (const auto& odds : found) CHECK(odds && *odds == (WinLoseDraw{1127702, 560725, 23877}));
}

void decoded_table_follows_the_content_rule() {
  const std::span<const std::uint8_t> bytes = hup_cache::hup_cache_bytes();
  const std::optional<std::vector<HupRecord>> records = hup_cache::decode_records(bytes);
  CHECK(records.has_value());
  if (!records) return;
  // The decoded record count and the process-wide map must agree, so the map kept no fewer and no
  // more keys than were decoded.
  CHECK_EQ(records->size(), std::size_t{812'175});
  CHECK_EQ(hup_cache::hup_map().size(), std::size_t{812'175});

  std::vector<std::pair<std::uint64_t, std::uint64_t>> keys;
  std::vector<std::uint8_t> reencoded;
  // Re-encodes the table in its own layout: the record count, then greater, lesser, wins, losses
  // and draws per record.
  varint::append(reencoded, records->size());
  bool sums = true, two_bits = true, disjoint = true, ordered = true;
  for (const HupRecord& r : *records) {
    // Every record counts each of the 1,712,304 five-card boards from the 48 unseen cards exactly
    // once as a win, loss or draw.
    sums &= r.odds.total() == kBoards;
    two_bits &= std::popcount(r.greater) == 2 && std::popcount(r.lesser) == 2 && (r.greater >> 52) == 0 &&
                (r.lesser >> 52) == 0;
    disjoint &= (r.greater & r.lesser) == 0;
    // The lesser hand sorts below the greater one; lookups rely on this order and reject the
    // reversed pair.
    ordered &= *Two::try_from(Bard{r.lesser}) < *Two::try_from(Bard{r.greater});
    keys.emplace_back(r.greater, r.lesser);
    for (std::uint64_t v : {r.greater, r.lesser, r.odds.wins, r.odds.losses, r.odds.draws})
      varint::append(reencoded, v);
  }
  CHECK(sums);
  CHECK(two_bits);
  CHECK(disjoint);
  CHECK(ordered);
  std::sort(keys.begin(), keys.end());
  // After sorting, any duplicate key sits next to its twin, so finding no equal neighbours proves
  // every key is unique.
  CHECK(std::adjacent_find(keys.begin(), keys.end()) == keys.end());
  // Shortest encodings with nothing before, between or after the records.
  CHECK(std::equal(reencoded.begin(), reencoded.end(), bytes.begin(), bytes.end()));
}

void lookups() {
  struct Case {
    std::uint64_t greater, lesser;
    std::optional<WinLoseDraw> want;
  };
  const Case cases[] = {
      {kJ9, k32, WinLoseDraw{1127702, 560725, 23877}},
      {kAA, kKJ, WinLoseDraw{1399532, 306507, 6265}},
      {mask("J♦ 9♠"), mask("3♥ 2♠"), WinLoseDraw{1127702, 560725, 23877}},
      {k32, kJ9, std::nullopt},                                                             // reversed
      {kJ9, kJ9, std::nullopt},                                                             // the same hand twice
      {mask("As Kd"), mask("Ks Kd"), std::nullopt},                                         // a shared card
      {mask("As Kd") | mask("Qc Jc"), kKJ, std::nullopt},                                   // four bits
      {Bard::from(Card::from_rank_suit(Rank::ACE, Suit::SPADES)).bits, k32, std::nullopt},  // one bit
      {0, 0, std::nullopt},
  };
  for (const Case& c : cases) CHECK(hup_cache::lookup_odds(Bard{c.greater}, Bard{c.lesser}) == c.want);
  // from orders the two hands itself, so passing the weaker hand first still yields J♦ 9♠ as
  // higher.
  CHECK(SortedHeadsUp::from(two("3h 2s"), two("Jd 9s")).higher == two("Jd 9s"));
}

// Boards each hand wins and split boards, by the literal best-of-21 rule over the five-card values.
WinLoseDraw brute_force(const Two& greater, const Two& lesser) {
  // The 48 cards left after removing both hands; board indices a..e below index into this set.
  const Cards rest = Cards::from({greater[0], greater[1], lesser[0], lesser[1]}).deck_minus();
  auto best = [](const Seven& seven) {
    std::uint16_t value = 0;
    for (const FivePositions& p : SEVEN_FIVE_CARD_PERMUTATIONS) {
      const std::uint16_t v = hand_rank_value(five_from_permutation(seven, p));
      // A value of 0 marks an invalid five-card hand and is skipped; otherwise the smallest value
      // is kept, smaller meaning stronger.
      if (v != 0 && (value == 0 || v < value)) value = v;
    }
    return value;
  };
  // Counts only boards whose lowest card index is a, so the 48 calls split the boards without
  // overlap; for a above 43 the loops are empty and return zero counts.
  auto from_first = [&](std::size_t a) {
    WinLoseDraw counts;
    for (std::size_t b = a + 1; b < 48; ++b)
      for (std::size_t c = b + 1; c < 48; ++c)
        for (std::size_t d = c + 1; d < 48; ++d)
          for (std::size_t e = d + 1; e < 48; ++e) {
            const std::array<Card, 5> board{rest[a], rest[b], rest[c], rest[d], rest[e]};
            const std::uint16_t g =
                best(Seven{{greater[0], greater[1], board[0], board[1], board[2], board[3], board[4]}});
            const std::uint16_t l =
                best(Seven{{lesser[0], lesser[1], board[0], board[1], board[2], board[3], board[4]}});
            // With smaller values stronger, g below l is a win for the greater hand and equal
            // values are a split.
            ++(g < l ? counts.wins : l < g ? counts.losses : counts.draws);
          }
    return counts;
  };
  // Runs from_first for a = 0..47 and adds the partial counts field by field.
  return parallel::reduce(std::size_t{48}, WinLoseDraw{}, from_first, [](WinLoseDraw x, WinLoseDraw y) {
    return WinLoseDraw{x.wins + y.wins, x.losses + y.losses, x.draws + y.draws};
  });
}

// Records of every suit structure: suited against suited, pair against pair sharing suits or
// not, hands whose greater side maps either way onto their class representative.
void sample_matches_brute_force() {
  const std::pair<const char*, const char*> sample[] = {
      {"Kh Qh", "Jh Th"}, {"Ac Kc", "Qd Qh"}, {"9s 8s", "7c 6d"}, {"Td Tc", "Ts 9s"}, {"4h 3d", "5s 2c"},
  };
  for (const auto& [a, b] : sample) {
    const SortedHeadsUp pair = SortedHeadsUp::from(two(a), two(b));
    const std::optional<WinLoseDraw> stored =
        hup_cache::lookup_odds(SortedHeadsUp::lower_as_bard(pair.higher), SortedHeadsUp::lower_as_bard(pair.lower));
    CHECK(stored && *stored == brute_force(pair.higher, pair.lower));
  }
}

// The mask with suit slot s moved to slot to[s].
std::uint64_t with_suits_moved(std::uint64_t mask, const std::array<unsigned, 4>& to) {
  std::uint64_t out = 0;
  // Each suit holds a 13-bit rank field; field s is shifted out and placed at 13 * to[s]. With to
  // = {1, 0, 2, 3}, the cards in slot 0 move to bits 13..25 and those in slot 1 move to bits
  // 0..12.
  for (unsigned s = 0; s < 4; ++s) out |= ((mask >> (13 * s)) & 0x1FFFu) << (13 * to[s]);
  return out;
}

// Renaming the suits changes no board's outcome: every record, under each of the 24 suit
// renamings, must find the same counts, the wins exchanged when the renamed hands swap sides.
void suit_renamings_keep_the_counts() {
  const std::optional<std::vector<HupRecord>> records = hup_cache::decode_records(hup_cache::hup_cache_bytes());
  CHECK(records.has_value());
  if (!records) return;
  std::vector<std::array<unsigned, 4>> renamings;
  std::array<unsigned, 4> to{0, 1, 2, 3};
  // Starting from the sorted array, the do-while records the identity before next_permutation
  // advances, giving all 24 orders.
  do renamings.push_back(to);
  while (std::next_permutation(to.begin(), to.end()));
  const std::size_t mismatches = parallel::sum(records->size(), [&](std::size_t i) {
    const HupRecord& r = (*records)[i];
    std::size_t bad = 0;
    for (const auto& renaming : renamings) {
      const std::uint64_t a = with_suits_moved(r.greater, renaming), b = with_suits_moved(r.lesser, renaming);
      // A renaming can reorder the two hands; when the renamed greater sorts below the renamed
      // lesser, the lookup is made with the sides exchanged.
      const bool swapped = *Two::try_from(Bard{a}) < *Two::try_from(Bard{b});
      const std::optional<WinLoseDraw> found =
          swapped ? hup_cache::lookup_odds(Bard{b}, Bard{a}) : hup_cache::lookup_odds(Bard{a}, Bard{b});
      // Exchanging sides turns the greater hand's wins into losses and vice versa; draws stay.
      const WinLoseDraw want = swapped ? WinLoseDraw{r.odds.losses, r.odds.wins, r.odds.draws} : r.odds;
      bad += !(found && *found == want);
    }
    return bad;
  });
  CHECK_EQ(mismatches, std::size_t{0});
}

// Records spread over the whole table, each counted by a plain enumeration of its 1,712,304
// boards with the seven-card fast path (itself checked against the best-of-21 rule elsewhere).
void spread_of_records_matches_plain_counts() {
  const std::optional<std::vector<HupRecord>> records = hup_cache::decode_records(hup_cache::hup_cache_bytes());
  CHECK(records.has_value());
  if (!records) return;
  const FastEvaluator& evaluator = FastEvaluator::instance();
  // With 812,175 records, 812175 / 20011 + 1 = 41 samples at indices 0, 20011, ..., 800440, the
  // last still inside the table.
  constexpr std::size_t kStride = 20011;
  const std::size_t wrong = parallel::sum(records->size() / kStride + 1, [&](std::size_t k) {
    const HupRecord& r = (*records)[k * kStride];
    std::array<HandKey, 48> rest{};
    std::size_t n = 0;
    for (std::uint8_t bit = 0; bit < 52; ++bit)
      if (((r.greater | r.lesser) >> bit & 1) == 0) rest[n++] = HandKey::of_bit(bit);
    const HandKey greater = HandKey::of_mask(r.greater), lesser = HandKey::of_mask(r.lesser);
    WinLoseDraw counts;
    for (std::size_t a = 0; a < 48; ++a)
      for (std::size_t b = a + 1; b < 48; ++b)
        for (std::size_t c = b + 1; c < 48; ++c)
          for (std::size_t d = c + 1; d < 48; ++d)
            for (std::size_t e = d + 1; e < 48; ++e) {
              // Keys add card by card, so one board key is reused for both hands by adding each
              // hand's key.
              const HandKey board = rest[a] + rest[b] + rest[c] + rest[d] + rest[e];
              const std::uint16_t g = evaluator.value(board + greater), l = evaluator.value(board + lesser);
              ++(g < l ? counts.wins : l < g ? counts.losses : counts.draws);
            }
    // Turns a mismatch into 0 or 1 so parallel::sum counts the wrong records.
    return std::size_t{!(counts == r.odds)};
  });
  CHECK_EQ(wrong, std::size_t{0});
}

void decoder_edge_cases() {
  const std::vector<std::uint8_t> record = encode({kJ9, k32, 1, 2, 3});
  auto with_count = [&](std::uint64_t count, std::vector<std::uint8_t> body) {
    std::vector<std::uint8_t> out = encode({count});
    out.insert(out.end(), body.begin(), body.end());
    return out;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::size_t size;
  };
  // The first four varints of a record, so the data stops before the draws field.
  std::vector<std::uint8_t> half_record(record.begin(), record.begin() + 4);
  std::vector<std::uint8_t> trailing = with_count(1, record);
  // A stray byte after a complete record; the case below expects the record to survive it.
  trailing.push_back(0xFF);
  std::vector<std::uint8_t> padded_zero = {0x01, 0x80, 0x80, 0x00};  // count 1, first field 0 in three bytes
  const std::vector<std::uint8_t> rest = encode({k32, 1, 2, 3});
  padded_zero.insert(padded_zero.end(), rest.begin(), rest.end());
  // Nine continuation bytes carry 63 bits, and a tenth byte of 2 would set bit 64, so the value
  // overflows and nothing decodes.
  std::vector<std::uint8_t> tenth_byte_two = {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02};
  tenth_byte_two.insert(tenth_byte_two.end(), rest.begin(), rest.end());
  // A tenth byte of 1 sets only bit 63, giving the all-ones value that is checked below.
  std::vector<std::uint8_t> tenth_byte_one = {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
  tenth_byte_one.insert(tenth_byte_one.end(), rest.begin(), rest.end());
  // Each case pairs a byte stream with the number of records the decoder must keep; every
  // malformed stream yields an empty map rather than a partial one.
  const Case cases[] = {
      {"no bytes", {}, 0},
      {"count only", encode({1}), 0},
      {"ends inside a record", with_count(1, half_record), 0},
      {"ends inside a varint", {0x01, 0x80}, 0},
      {"count beyond the data", with_count(1'000'000'000, record), 0},
      {"tenth byte above one", tenth_byte_two, 0},
      {"tenth byte one", tenth_byte_one, 1},
      {"redundant zero groups", padded_zero, 1},
      {"bytes after the last record", trailing, 1},
      {"no records", encode({0}), 0},
  };
  for (const Case& c : cases) {
    const HupMap map = HupMap::decode(c.bytes);
    // Names the failing case before the check, since CHECK_EQ shows only the sizes.
    if (map.size() != c.size) std::printf("case: %s\n", c.what);
    CHECK_EQ(map.size(), c.size);
  }
  // The first field of tenth_byte_one decodes to all 64 bits set and is stored as the greater key
  // unchanged.
  CHECK(HupMap::decode(tenth_byte_one).find(~std::uint64_t{0}, k32) == (WinLoseDraw{1, 2, 3}));
  CHECK(HupMap::decode(padded_zero).find(0, k32) == (WinLoseDraw{1, 2, 3}));

  // A key repeated later keeps the later counts; other keys are unaffected.
  std::vector<std::uint8_t> repeated = encode({3, kJ9, k32, 1, 2, 3, kAA, kKJ, 4, 5, 6, kJ9, k32, 7, 8, 9});
  // The count says three records but two share a key, so the map holds two entries.
  const HupMap map = HupMap::decode(repeated);
  CHECK_EQ(map.size(), std::size_t{2});
  CHECK(map.find(kJ9, k32) == (WinLoseDraw{7, 8, 9}));
  CHECK(map.find(kAA, kKJ) == (WinLoseDraw{4, 5, 6}));
  // Keys are ordered pairs, so the swapped pair is not found.
  CHECK(!map.find(k32, kJ9));
  // An empty map finds nothing.
  CHECK(!HupMap{}.find(kJ9, k32));
}

void hup_result_text() {
  struct Case {
    HUPResult result;
    const char* text;
  };
  const Case cases[] = {
      {{kJ9, k32, 1127702, 560725, 23877}, "J♦ 9♠ 65.86% (1127702) 3♥ 2♠ 32.75% (560725) ties: 1.39% (23877)"},
      {{k32, kJ9, 560725, 1127702, 23877}, "3♥ 2♠ 32.75% (560725) J♦ 9♠ 65.86% (1127702) ties: 1.39% (23877)"},
      {{kAA, kKJ, 0, 0, 0}, "A♦ A♣ 0.00% (0) K♠ J♠ 0.00% (0) ties: 0.00% (0)"},
      {{0, kKJ, 1, 1, 2}, "__ __ 25.00% (1) K♠ J♠ 25.00% (1) ties: 50.00% (2)"},
      // A mask of more than two cards shows its first two in deck order.
      {{kAA | kKJ, 1, 2, 0, 0}, "K♠ J♠ 100.00% (2) __ __ 0.00% (0) ties: 0.00% (0)"},
  };
  for (const Case& c : cases) CHECK_TEXT(c.result.to_string(), c.text);
  // odds() gives the three counts as a WinLoseDraw in wins, losses, draws order.
  CHECK((HUPResult{kJ9, k32, 1, 2, 3}.odds() == WinLoseDraw{1, 2, 3}));
}

void hand_masks() {
  // The ace and king of spades take the two highest deck bits, 51 and 50.
  CHECK_EQ(SortedHeadsUp::lower_as_bard(two("As Ks")).bits, (std::uint64_t{1} << 51) | (std::uint64_t{1} << 50));
  const Card ace = Card::from_rank_suit(Rank::ACE, Suit::SPADES);
  // A card repeated in a hand sets its bit once, so the mask has one bit.
  CHECK_EQ(std::popcount(SortedHeadsUp::lower_as_bard(Two{{ace, ace}}).bits), 1);
  // A blank hand contributes no bits.
  CHECK_EQ(SortedHeadsUp::lower_as_bard(Two::blank()).bits, std::uint64_t{0});
}

void varints() {
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::optional<std::uint64_t> value;
    std::size_t end;
  };
  // Each case gives the bytes, the expected value or nullopt for a rejected stream, and the read
  // position after a successful read.
  const Case cases[] = {
      {{0x00}, 0, 1},
      {{0x7F}, 127, 1},
      {{0x80, 0x01}, 128, 2},
      {{0xE5, 0x8E, 0x26}, 624485, 3},
      {{0x80, 0x00}, 0, 2},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, ~std::uint64_t{0}, 10},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x00}, std::nullopt, 0},
      {{0x80}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    std::size_t pos = 0;
    const std::optional<std::uint64_t> got = varint::read(c.bytes, pos);
    CHECK(got == c.value);
    if (c.value) CHECK_EQ(pos, c.end);
    // Re-encoding is never longer than the input; {0x80, 0x00} reads as 0 in two bytes but encodes
    // in one.
    if (c.value) CHECK(encode({*c.value}).size() <= c.bytes.size());
  }
}

}  // namespace

int main() {
  concurrent_first_lookups();  // first: it must make the process's first lookup
  decoded_table_follows_the_content_rule();
  lookups();
  decoder_edge_cases();
  hup_result_text();
  hand_masks();
  varints();
  // The brute-force and enumeration checks run last.
  sample_matches_brute_force();
  suit_renamings_keep_the_counts();
  spread_of_records_matches_plain_counts();
  return testing::finish();
}
