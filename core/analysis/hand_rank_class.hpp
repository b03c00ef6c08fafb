/*
 * Maps values on the high scale onto the 311 classes and gives each class its name. A single
 * X-macro list feeds both the enum, whose discriminants follow the list order, and the name table,
 * so the two cannot fall out of step. hand_rank_class_from_value splits the scale into category
 * ranges. Within each range it turns the value's offset into a class in one of three ways: one
 * value per class, blocks of a fixed size, or, for flushes and high cards, a scan of a single
 * start table that both share.
 */
#pragma once
// The 311 hand classes: 309 named classes from RoyalFlush (strongest) to SevenHigh, then Lowball
// (set only by lowball evaluations) and None (no valid hand). A smaller discriminant is a
// stronger class.

#include <array>
#include <cstdint>
#include <string_view>

namespace quorbind {

// Every class in discriminant order; X(name) per class.
#define QUORBIND_HAND_RANK_CLASSES(X) \
  X(RoyalFlush)                       \
  X(KingHighStraightFlush)            \
  X(QueenHighStraightFlush)           \
  X(JackHighStraightFlush)            \
  X(TenHighStraightFlush)             \
  X(NineHighStraightFlush)            \
  X(EightHighStraightFlush)           \
  X(SevenHighStraightFlush)           \
  X(SixHighStraightFlush)             \
  X(FiveHighStraightFlush)            \
  X(FourAces)                         \
  X(FourKings)                        \
  X(FourQueens)                       \
  X(FourJacks)                        \
  X(FourTens)                         \
  X(FourNines)                        \
  X(FourEights)                       \
  X(FourSevens)                       \
  X(FourSixes)                        \
  X(FourFives)                        \
  X(FourFours)                        \
  X(FourTreys)                        \
  X(FourDeuces)                       \
  X(AcesOverKings)                    \
  X(AcesOverQueens)                   \
  X(AcesOverJacks)                    \
  X(AcesOverTens)                     \
  X(AcesOverNines)                    \
  X(AcesOverEights)                   \
  X(AcesOverSevens)                   \
  X(AcesOverSixes)                    \
  X(AcesOverFives)                    \
  X(AcesOverFours)                    \
  X(AcesOverTreys)                    \
  X(AcesOverDeuces)                   \
  X(KingsOverAces)                    \
  X(KingsOverQueens)                  \
  X(KingsOverJacks)                   \
  X(KingsOverTens)                    \
  X(KingsOverNines)                   \
  X(KingsOverEights)                  \
  X(KingsOverSevens)                  \
  X(KingsOverSixes)                   \
  X(KingsOverFives)                   \
  X(KingsOverFours)                   \
  X(KingsOverTreys)                   \
  X(KingsOverDeuces)                  \
  X(QueensOverAces)                   \
  X(QueensOverKings)                  \
  X(QueensOverJacks)                  \
  X(QueensOverTens)                   \
  X(QueensOverNines)                  \
  X(QueensOverEights)                 \
  X(QueensOverSevens)                 \
  X(QueensOverSixes)                  \
  X(QueensOverFives)                  \
  X(QueensOverFours)                  \
  X(QueensOverTreys)                  \
  X(QueensOverDeuces)                 \
  X(JacksOverAces)                    \
  X(JacksOverKings)                   \
  X(JacksOverQueens)                  \
  X(JacksOverTens)                    \
  X(JacksOverNines)                   \
  X(JacksOverEights)                  \
  X(JacksOverSevens)                  \
  X(JacksOverSixes)                   \
  X(JacksOverFives)                   \
  X(JacksOverFours)                   \
  X(JacksOverTreys)                   \
  X(JacksOverDeuces)                  \
  X(TensOverAces)                     \
  X(TensOverKings)                    \
  X(TensOverQueens)                   \
  X(TensOverJacks)                    \
  X(TensOverNines)                    \
  X(TensOverEights)                   \
  X(TensOverSevens)                   \
  X(TensOverSixes)                    \
  X(TensOverFives)                    \
  X(TensOverFours)                    \
  X(TensOverTreys)                    \
  X(TensOverDeuces)                   \
  X(NinesOverAces)                    \
  X(NinesOverKings)                   \
  X(NinesOverQueens)                  \
  X(NinesOverJacks)                   \
  X(NinesOverTens)                    \
  X(NinesOverEights)                  \
  X(NinesOverSevens)                  \
  X(NinesOverSixes)                   \
  X(NinesOverFives)                   \
  X(NinesOverFours)                   \
  X(NinesOverTreys)                   \
  X(NinesOverDeuces)                  \
  X(EightsOverAces)                   \
  X(EightsOverKings)                  \
  X(EightsOverQueens)                 \
  X(EightsOverJacks)                  \
  X(EightsOverTens)                   \
  X(EightsOverNines)                  \
  X(EightsOverSevens)                 \
  X(EightsOverSixes)                  \
  X(EightsOverFives)                  \
  X(EightsOverFours)                  \
  X(EightsOverTreys)                  \
  X(EightsOverDeuces)                 \
  X(SevensOverAces)                   \
  X(SevensOverKings)                  \
  X(SevensOverQueens)                 \
  X(SevensOverJacks)                  \
  X(SevensOverTens)                   \
  X(SevensOverNines)                  \
  X(SevensOverEights)                 \
  X(SevensOverSixes)                  \
  X(SevensOverFives)                  \
  X(SevensOverFours)                  \
  X(SevensOverTreys)                  \
  X(SevensOverDeuces)                 \
  X(SixesOverAces)                    \
  X(SixesOverKings)                   \
  X(SixesOverQueens)                  \
  X(SixesOverJacks)                   \
  X(SixesOverTens)                    \
  X(SixesOverNines)                   \
  X(SixesOverEights)                  \
  X(SixesOverSevens)                  \
  X(SixesOverFives)                   \
  X(SixesOverFours)                   \
  X(SixesOverTreys)                   \
  X(SixesOverDeuces)                  \
  X(FivesOverAces)                    \
  X(FivesOverKings)                   \
  X(FivesOverQueens)                  \
  X(FivesOverJacks)                   \
  X(FivesOverTens)                    \
  X(FivesOverNines)                   \
  X(FivesOverEights)                  \
  X(FivesOverSevens)                  \
  X(FivesOverSixes)                   \
  X(FivesOverFours)                   \
  X(FivesOverTreys)                   \
  X(FivesOverDeuces)                  \
  X(FoursOverAces)                    \
  X(FoursOverKings)                   \
  X(FoursOverQueens)                  \
  X(FoursOverJacks)                   \
  X(FoursOverTens)                    \
  X(FoursOverNines)                   \
  X(FoursOverEights)                  \
  X(FoursOverSevens)                  \
  X(FoursOverSixes)                   \
  X(FoursOverFives)                   \
  X(FoursOverTreys)                   \
  X(FoursOverDeuces)                  \
  X(TreysOverAces)                    \
  X(TreysOverKings)                   \
  X(TreysOverQueens)                  \
  X(TreysOverJacks)                   \
  X(TreysOverTens)                    \
  X(TreysOverNines)                   \
  X(TreysOverEights)                  \
  X(TreysOverSevens)                  \
  X(TreysOverSixes)                   \
  X(TreysOverFives)                   \
  X(TreysOverFours)                   \
  X(TreysOverDeuces)                  \
  X(DeucesOverAces)                   \
  X(DeucesOverKings)                  \
  X(DeucesOverQueens)                 \
  X(DeucesOverJacks)                  \
  X(DeucesOverTens)                   \
  X(DeucesOverNines)                  \
  X(DeucesOverEights)                 \
  X(DeucesOverSevens)                 \
  X(DeucesOverSixes)                  \
  X(DeucesOverFives)                  \
  X(DeucesOverFours)                  \
  X(DeucesOverTreys)                  \
  X(AceHighFlush)                     \
  X(KingHighFlush)                    \
  X(QueenHighFlush)                   \
  X(JackHighFlush)                    \
  X(TenHighFlush)                     \
  X(NineHighFlush)                    \
  X(EightHighFlush)                   \
  X(SevenHighFlush)                   \
  X(AceHighStraight)                  \
  X(KingHighStraight)                 \
  X(QueenHighStraight)                \
  X(JackHighStraight)                 \
  X(TenHighStraight)                  \
  X(NineHighStraight)                 \
  X(EightHighStraight)                \
  X(SevenHighStraight)                \
  X(SixHighStraight)                  \
  X(FiveHighStraight)                 \
  X(ThreeAces)                        \
  X(ThreeKings)                       \
  X(ThreeQueens)                      \
  X(ThreeJacks)                       \
  X(ThreeTens)                        \
  X(ThreeNines)                       \
  X(ThreeEights)                      \
  X(ThreeSevens)                      \
  X(ThreeSixes)                       \
  X(ThreeFives)                       \
  X(ThreeFours)                       \
  X(ThreeTreys)                       \
  X(ThreeDeuces)                      \
  X(AcesAndKings)                     \
  X(AcesAndQueens)                    \
  X(AcesAndJacks)                     \
  X(AcesAndTens)                      \
  X(AcesAndNines)                     \
  X(AcesAndEights)                    \
  X(AcesAndSevens)                    \
  X(AcesAndSixes)                     \
  X(AcesAndFives)                     \
  X(AcesAndFours)                     \
  X(AcesAndTreys)                     \
  X(AcesAndDeuces)                    \
  X(KingsAndQueens)                   \
  X(KingsAndJacks)                    \
  X(KingsAndTens)                     \
  X(KingsAndNines)                    \
  X(KingsAndEights)                   \
  X(KingsAndSevens)                   \
  X(KingsAndSixes)                    \
  X(KingsAndFives)                    \
  X(KingsAndFours)                    \
  X(KingsAndTreys)                    \
  X(KingsAndDeuces)                   \
  X(QueensAndJacks)                   \
  X(QueensAndTens)                    \
  X(QueensAndNines)                   \
  X(QueensAndEights)                  \
  X(QueensAndSevens)                  \
  X(QueensAndSixes)                   \
  X(QueensAndFives)                   \
  X(QueensAndFours)                   \
  X(QueensAndTreys)                   \
  X(QueensAndDeuces)                  \
  X(JacksAndTens)                     \
  X(JacksAndNines)                    \
  X(JacksAndEights)                   \
  X(JacksAndSevens)                   \
  X(JacksAndSixes)                    \
  X(JacksAndFives)                    \
  X(JacksAndFours)                    \
  X(JacksAndTreys)                    \
  X(JacksAndDeuces)                   \
  X(TensAndNines)                     \
  X(TensAndEights)                    \
  X(TensAndSevens)                    \
  X(TensAndSixes)                     \
  X(TensAndFives)                     \
  X(TensAndFours)                     \
  X(TensAndTreys)                     \
  X(TensAndDeuces)                    \
  X(NinesAndEights)                   \
  X(NinesAndSevens)                   \
  X(NinesAndSixes)                    \
  X(NinesAndFives)                    \
  X(NinesAndFours)                    \
  X(NinesAndTreys)                    \
  X(NinesAndDeuces)                   \
  X(EightsAndSevens)                  \
  X(EightsAndSixes)                   \
  X(EightsAndFives)                   \
  X(EightsAndFours)                   \
  X(EightsAndTreys)                   \
  X(EightsAndDeuces)                  \
  X(SevensAndSixes)                   \
  X(SevensAndFives)                   \
  X(SevensAndFours)                   \
  X(SevensAndTreys)                   \
  X(SevensAndDeuces)                  \
  X(SixesAndFives)                    \
  X(SixesAndFours)                    \
  X(SixesAndTreys)                    \
  X(SixesAndDeuces)                   \
  X(FivesAndFours)                    \
  X(FivesAndTreys)                    \
  X(FivesAndDeuces)                   \
  X(FoursAndTreys)                    \
  X(FoursAndDeuces)                   \
  X(TreysAndDeuces)                   \
  X(PairOfAces)                       \
  X(PairOfKings)                      \
  X(PairOfQueens)                     \
  X(PairOfJacks)                      \
  X(PairOfTens)                       \
  X(PairOfNines)                      \
  X(PairOfEights)                     \
  X(PairOfSevens)                     \
  X(PairOfSixes)                      \
  X(PairOfFives)                      \
  X(PairOfFours)                      \
  X(PairOfTreys)                      \
  X(PairOfDeuces)                     \
  X(AceHigh)                          \
  X(KingHigh)                         \
  X(QueenHigh)                        \
  X(JackHigh)                         \
  X(TenHigh)                          \
  X(NineHigh)                         \
  X(EightHigh)                        \
  X(SevenHigh)                        \
  X(Lowball)                          \
  X(None)

// The underlying type is uint16_t because 311 discriminants do not fit in a byte; HandRank packs
// the discriminant into 9 bits, which hold up to 511.
enum class HandRankClass : std::uint16_t {
// Each name expands to "name," with no initialiser, so the enumerators take 0 through 310 in list
// order with no gaps.
#define QUORBIND_ENUMERATOR(name) name,
  // Reordering the list changes every discriminant, and with it the class arithmetic in
  // hand_rank_class_from_value.
  QUORBIND_HAND_RANK_CLASSES(QUORBIND_ENUMERATOR)
#undef QUORBIND_ENUMERATOR
};

// This must equal the list's length. A list with more names fails to compile in kNames; a list
// with fewer leaves empty names at the end of the table.
inline constexpr std::size_t kHandRankClassCount = 311;

namespace hand_rank_class_detail {
// Stringizing gives each entry its enumerator's spelling, indexed by discriminant; for example,
// kNames[23] is "AcesOverKings" and kNames[310] is "None".
inline constexpr std::array<std::string_view, kHandRankClassCount> kNames = {
#define QUORBIND_NAME(name) #name,
    QUORBIND_HAND_RANK_CLASSES(QUORBIND_NAME)
#undef QUORBIND_NAME
};

// First value of each flush class, Ace-high down to Seven-high; the high-card classes repeat
// the same sizes 5863 values further on.
inline constexpr std::array<std::uint16_t, 9> kFlushClassStarts = {323, 816, 1145, 1354, 1479, 1548, 1582, 1596, 1600};
// 6186 is the first high-card value and 323 the first flush value. Subtracting 5863 maps 6186 to
// 323 and 7462 to 1599, so high cards can reuse the flush starts.
inline constexpr std::uint16_t kHighCardOffset = 6186 - 323;

// A linear scan over at most eight boundaries. Callers pass only 323..1599, so k stops by 7 (1599
// is below the last start, 1600) and the read of index k + 1 stays inside the table. The class
// sizes follow from the starts: 493 ace-high values, 329 king-high, 209, 125, 69, 34, 14 and 4
// seven-high.
constexpr std::uint16_t flush_class_offset(std::uint16_t flush_value) {
  // Example: 900 is at least 816 but below 1145, so k ends at 1; 323 ends at 0; 1599 ends at 7.
  std::uint16_t k = 0;
  while (flush_value >= kFlushClassStarts[k + 1]) ++k;
  // The result counts the starts passed: 0 for ace-high through 7 for seven-high. Callers add it
  // to their category's first discriminant.
  return k;
}
}  // namespace hand_rank_class_detail

// The enum's underlying number, used as the kNames index and as the low bits HandRank packs.
constexpr std::uint16_t discriminant(HandRankClass c) { return static_cast<std::uint16_t>(c); }

// The variant name, such as "AcesOverKings".
constexpr std::string_view hand_rank_class_name(HandRankClass c) {
  // Any number outside 0..310, which only a cast can produce, also reads as "None" instead of
  // indexing past kNames.
  return discriminant(c) < kHandRankClassCount ? hand_rank_class_detail::kNames[discriminant(c)] : "None";
}

// The class of a value on the high scale; None for 0 and every value above 7462, never Lowball.
constexpr HandRankClass hand_rank_class_from_value(std::uint16_t value) {
  using namespace hand_rank_class_detail;
  // Turns a computed discriminant back into a class; each branch below keeps its result inside its
  // category's block of discriminants.
  auto of = [](int d) { return static_cast<HandRankClass>(d); };
  // With this guard first, the branches below only see values 1..7462, so Lowball (309) can never
  // come out of them.
  if (value == 0 || value > 7462) return HandRankClass::None;
  // Example: 1 gives 0, RoyalFlush; 10 gives 9, FiveHighStraightFlush.
  if (value <= 10) return of(value - 1);                // straight flushes, one value each
  // Example: 11 through 22 all give 10, FourAces; 166 gives 10 + 155 / 12 = 22, FourDeuces.
  if (value <= 166) return of(10 + (value - 11) / 12);  // four of a kind, 12 kickers each
  // The 156 full-house values map one to one onto discriminants 23..178: 167 gives 23,
  // AcesOverKings, and 322 gives 178, DeucesOverTreys.
  if (value <= 322) return of(value - 144);             // full houses, one value each
  // Flush classes start at discriminant 179, AceHighFlush. 1599 scans to offset 7 and gives 186,
  // SevenHighFlush.
  if (value <= 1599) return of(179 + flush_class_offset(value));
  // Example: 1600 gives 187, AceHighStraight; 1609 gives 196, FiveHighStraight.
  if (value <= 1609) return of(187 + (value - 1600));        // straights, one value each
  // 858 values fall into 13 blocks: 1610 gives 197, ThreeAces, and 2467 gives 197 + 857 / 66 =
  // 209, ThreeDeuces.
  if (value <= 2467) return of(197 + (value - 1610) / 66);   // trips, 66 kicker pairs each
  // 858 values fall into 78 rank pairs of 11 each: 2468 gives 210, AcesAndKings, and 3325 gives
  // 210 + 857 / 11 = 287, TreysAndDeuces.
  if (value <= 3325) return of(210 + (value - 2468) / 11);   // two pair, 11 kickers each
  // 2860 values fall into 13 blocks: 3326 gives 288, PairOfAces, and 6185 gives 288 + 2859 / 220 =
  // 300, PairOfDeuces.
  if (value <= 6185) return of(288 + (value - 3326) / 220);  // one pair, 220 kicker triples each
  // High cards 6186..7462 reuse the flush scan after the shift: 6186 becomes 323 and gives 301,
  // AceHigh; 7462 becomes 1599 and gives 308, SevenHigh.
  return of(301 + flush_class_offset(static_cast<std::uint16_t>(value - kHighCardOffset)));
}

}  // namespace quorbind
