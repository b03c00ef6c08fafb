// The card model parts that no Python class exposes: the fixed arrays, removal without failure,
// the blank Two and Board, hole cards from hands, the combination walk and SipHash-1-3.

#undef NDEBUG  // the checks below must run in every build type

#include <cassert>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "arrays/boxed_cards.hpp"
#include "arrays/five.hpp"
#include "arrays/four.hpp"
#include "arrays/seven.hpp"
#include "arrays/three.hpp"
#include "arrays/two.hpp"
#include "card/bard.hpp"
#include "card/cards.hpp"
#include "play/board.hpp"
#include "play/hole_cards.hpp"
#include "util/combinations.hpp"
#include "util/siphash.hpp"

using namespace quorbind;

namespace {

// Both helpers dereference the parse result without a check, so they are given only well-formed
// card text.
Card card(const char* text) { return *Card::from_str(text); }
Cards cards(const char* text) { return *Cards::from_str(text); }

// Too few cards give NotEnoughCards and too many give TooManyCards. Five and Seven keep the given
// order, while Four built from two orders of the same cards equals one value listed high to low.
void fixed_arrays_need_exact_counts() {
  assert(Three::try_from(cards("As Ks")).error().kind() == QVError::NotEnoughCards);
  assert(Five::try_from(cards("As Ks Qs Js")).error().kind() == QVError::NotEnoughCards);
  assert(Five::try_from(cards("As Ks Qs Js Ts 9s")).error().kind() == QVError::TooManyCards);
  assert(Seven::try_from(cards("As Ks Qs Js Ts 9s")).error().kind() == QVError::NotEnoughCards);
  assert(Four::try_from(cards("As Ks Qs Js Ts")).error().kind() == QVError::TooManyCards);

  Five five = *Five::try_from(cards("2c Ks As Qd 3h"));
  assert(five[0] == card("2c") && five[1] == card("Ks") && five[2] == card("As") && five[4] == card("3h"));
  Seven seven = *Seven::try_from(cards("2c Ks As Qd 3h 4h 5h"));
  assert(seven[0] == card("2c") && seven[6] == card("5h"));
  Four four = *Four::try_from(cards("2c 3d As Kh"));
  assert((four == Four{{card("As"), card("Kh"), card("3d"), card("2c")}}));
  assert(*Four::try_from(cards("Kh As 3d 2c")) == four);
}

// Three shows a blank card as "__", but Five drops blanks and the repeated A♠, so its five entries
// print as two cards. BoxedCards keeps its blanks.
void array_displays() {
  Three flop{{card("As"), Card{}, card("Qh")}};
  assert(flop.to_string() == "A♠ __ Q♥");
  Five five{{card("As"), Card{}, card("Kd"), card("As"), Card{}}};
  assert(five.to_string() == "A♠ K♦");
  assert(Five{}.to_string().empty());
  BoxedCards boxed = BoxedCards::blanks(2);
  assert(boxed.to_string() == "__ __");
  boxed[1] = card("Td");
  assert(boxed.to_string() == "__ T♦");
  assert(BoxedCards{}.to_string().empty());
}

// A Two holds two distinct real cards with the higher one first, so 2s Ah reads Ah then 2s. From a
// Bard of three cards it keeps the top two.
void two_rules() {
  assert(Two::blank().is_blank() && Two::blank().to_string() == "__ __");
  assert(Two::make(card("As"), Card{}).error().kind() == QVError::InvalidCard);
  assert(Two::make(card("As"), card("As")).error().kind() == QVError::InvalidCard);
  Two hand = *Two::make(card("2s"), card("Ah"));
  assert(hand.first() == card("Ah") && hand.second() == card("2s"));
  assert(*Two::try_from(Bard::from_cards(cards("2s Ah"))) == hand);
  assert(Two::try_from(Bard::from_cards(cards("As Ks Qs")))->to_string() == "A♠ K♠");
  assert(Two::try_from(Bard::from(card("As"))).error().kind() == QVError::NotEnoughCards);
  // As is bit 51 and 2c is bit 0, as bard_texts shows, so bits 52 and 53 hold no card and this
  // Bard yields none.
  assert(Two::try_from(Bard{std::uint64_t{3} << 52}).error().kind() == QVError::NotEnoughCards);
  assert(*Two::from_str("Kh As") < *Two::from_str("Ah As"));
}

// Removal reports absence with an empty optional or false instead of failing. Insert puts a new
// card at the end, so Q♠ follows J♠.
void removal_without_failure() {
  Cards set = cards("As Ks Qs Js");
  assert(set.take_first() == card("As"));
  Cards empty;
  assert(!empty.take_first().has_value());
  assert(!empty.draw_one().has_value());
  assert(set.remove(card("Qs")) && !set.remove(card("Qs")));
  assert(set.to_string() == "K♠ J♠" && !set.contains(card("Qs")));
  assert(set.insert(card("Qs")) && set.to_string() == "K♠ J♠ Q♠");
  std::vector<Card> with_blanks{card("As"), Card{}, card("Ks"), card("As"), Card{0x12345678}};
  // Building from a span drops the blank, the second A♠ and the raw word 0x12345678, which
  // Bard::from also maps to BLANK.
  assert(Cards::from(std::span<const Card>(with_blanks)).to_string() == "A♠ K♠");
}

void hole_cards_and_board() {
  HoleCards hands{std::vector<HoleCard>{*Two::from_str("As Ks"), Two::blank()}};
  assert(hands.size() == 2 && hands.to_string() == "[A♠ K♠, __ __]");
  assert(HoleCards{}.to_string() == "[]");
  assert(HoleCards::try_from(Cards{})->is_empty());
  // Index 2 is past the two hands, so it gives an empty optional, not an error.
  assert(!hands.get(2).has_value() && hands.get(1)->is_blank());

  Board blank;
  assert(blank.to_string() == "FLOP: __ __ __, TURN: __, RIVER: __");
  assert(blank.cards().is_empty());
  // Three cards fill only the flop, so the turn and river entries stay blank.
  Board flop = *Board::from_str("As Ks Qh");
  auto entries = flop.to_vec();
  assert(entries[3].is_blank() && entries[4].is_blank() && entries[2] == card("Qh"));
  Board full = *Board::from_str("As Ks Qh Jd Tc");
  assert(full.cards().to_string() == "A♠ K♠ Q♥ J♦ T♣");
  assert(full.turn_cards().to_string() == "A♠ K♠ Q♥ J♦");
}

void bard_texts() {
  // 2251799813685248 is 2^51, the bit of As. binary() prints no leading zeros, gives "0" for an
  // empty mask and adds a "0b" prefix when asked.
  assert(Bard::from(card("As")).debug() == "Bard(2251799813685248)");
  assert(Bard{5}.binary() == "101" && Bard{5}.binary(true) == "0b101" && Bard{}.binary() == "0");
  assert(Bard::from(Card{0x12345678}) == Bard::BLANK);
  // As and Ks are bits 51 and 50, giving 3 << 50, and fold_in adds 2c as bit 0.
  assert(Bard::from_cards(cards("As Ks")).fold_in(card("2c")).bits == (std::uint64_t{3} << 50 | 1));
}

// Positions come in lexicographic order, and 52 choose 5 walks all 2,598,960 five-card hands.
// Choosing more items than there are is done at once, while choosing none still gives one empty
// choice.
void combination_walk() {
  std::string order;
  for (Combinations choice(4, 2); !choice.done(); choice.next()) {
    for (std::size_t p : choice.positions()) order += static_cast<char>('a' + p);
    order += ' ';
  }
  assert(order == "ab ac ad bc bd cd ");
  std::uint64_t count = 0;
  for (Combinations choice(52, 5); !choice.done(); choice.next()) ++count;
  assert(count == 2598960);
  assert(Combinations(3, 4).done() && !Combinations(3, 0).done());
  static_assert(*combination_count(52, 26) == 495918532948104ull);
  static_assert(*combination_count(3, 4) == 0 && *combination_count(0, 0) == 1);
  // 80 choose 40 does not fit in 64 bits, so the count is empty.
  static_assert(!combination_count(80, 40).has_value());
}

void siphash_vectors() {
  // Reference vectors of SipHash-1-3 with zero keys (as CPython hashes bytes with PYTHONHASHSEED=0).
  std::vector<std::uint8_t> message(16);
  // The bytes are 1, 38, 75 and so on, each 37 more than the last, wrapping at 256.
  for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<std::uint8_t>(i * 37 + 1);
  // The hash is cast to signed to match the reference values. first(1) hashes only the one-byte
  // prefix.
  assert(static_cast<std::int64_t>(siphash13(0, 0, std::span(message).first(1))) == 4952851536318644461);
  assert(static_cast<std::int64_t>(siphash13(0, 0, message)) == 962192134371893780);
}

}  // namespace

// A failing assert aborts the program, so the closing line prints only when every check holds.
int main() {
  fixed_arrays_need_exact_counts();
  array_displays();
  two_rules();
  removal_without_failure();
  hole_cards_and_board();
  bard_texts();
  combination_walk();
  siphash_vectors();
  std::puts("card model: ok");
}
