// Combos, ranges and concrete hand sets: the combo grammar, alignment, expansion, the sorted
// and keyed orders, the range parser and the combo map text.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/gto/combo.hpp"
#include "analysis/gto/combo_pairs.hpp"
#include "analysis/gto/combos.hpp"
#include "analysis/gto/twos.hpp"
#include "check.hpp"
#include "util/console.hpp"

using namespace quorbind;

namespace {

// Collects everything the console writes once main installs capture as the writer; each failure
// check clears it first, so only the line from that one parse is compared.
std::string printed;
void capture(std::string_view text) { printed += text; }

// These helpers dereference the Result, so they may only be given texts that parse.
Combo combo(std::string_view text) { return *Combo::from_str(text); }
Two two(std::string_view text) { return *Two::from_str(text); }
Combos range(std::string_view text) { return *Combos::from_str(text); }

// Joins the combos' own texts with single spaces, in the order given; an empty vector gives an
// empty string.
std::string joined(const std::vector<Combo>& combos) {
  std::string out;
  for (const Combo& c : combos) {
    if (!out.empty()) out += ' ';
    c.append_to(out);
  }
  return out;
}

// Builds every string of length 1 to 4 over the 17-letter alphabet (17, 289, 4913 and 83521 texts)
// and counts those that parse, so the exact counts pin the grammar down: any spelling added or
// dropped changes them.
void grammar_accepts_exactly_its_spellings() {
  const std::string alphabet = "akqjt98765432xso+";
  int accepted_by_length[5] = {};
  std::vector<std::string> texts = {""};
  for (int length = 1; length <= 4; ++length) {
    std::vector<std::string> longer;
    for (const std::string& prefix : texts)
      for (char c : alphabet) longer.push_back(prefix + c);
    texts = longer;
    for (const std::string& text : texts) {
      Result<Combo> parsed = Combo::from_str(text);
      // Rejected texts are skipped; only accepted ones are counted and round-tripped.
      if (!parsed) continue;
      ++accepted_by_length[length];
      // Every parsed combo displays as a text that parses back to it.
      CHECK(*Combo::from_str(parsed->to_string()) == *parsed);
    }
  }
  // No single character parses; a combo needs two ranks at least.
  CHECK_EQ(accepted_by_length[1], 0);
  CHECK_EQ(accepted_by_length[2], 92);
  CHECK_EQ(accepted_by_length[3], 247);
  CHECK_EQ(accepted_by_length[4], 154);
}

// Parsing trims Unicode whitespace and lowercases with full case mapping before matching, and x
// stands for any second rank.
void parsing_trims_lowercases_and_reports_failures() {
  CHECK(combo("  AKs \t") == (Combo{Rank::ACE, Rank::KING, false, Qualifier::SUITED}));
  CHECK(combo("AKS") == combo("aks"));
  CHECK(combo("\u3000qq+\u2028") == (Combo{Rank::QUEEN, Rank::QUEEN, true, Qualifier::ALL}));
  CHECK(combo("A\u212A") == combo("ak"));  // the Kelvin sign lowercases to "k"
  // A wildcard second rank is shown as the lowest rank with a plus, so "AX" and "A2+" are the same
  // combo.
  CHECK_TEXT(combo("AX").to_string(), "A2+");
  CHECK_TEXT(combo("axs").to_string(), "A2s+");
  CHECK_TEXT(combo("axo").to_string(), "A2o+");
  CHECK_TEXT(combo("t9o+").to_string(), "T9o+");

  // Each rejected text prints "Unable to process" followed by the trimmed, lowercased text, and
  // fails with InvalidComboIndex; inner spaces survive trimming, as " A K " shows.
  const std::vector<std::pair<std::string_view, std::string_view>> rejected = {
      {"KA", "Unable to process ka\n"},
      {"aa+", "Unable to process aa+\n"},
      {"AK+", "Unable to process ak+\n"},
      {"AKs+", "Unable to process aks+\n"},
      {"10", "Unable to process 10\n"},
      {"", "Unable to process \n"},
      {" A K ", "Unable to process a k\n"},
      {"\u0391\u03a3 ", "Unable to process \u03b1\u03c2\n"},  // word-final capital sigma
      {"\u03a3\u0391", "Unable to process \u03c3\u03b1\n"},
      {"\u0130X", "Unable to process i\u0307x\n"},  // one character lowercases to two
  };
  // printed is cleared per case, so the check sees only the line from this parse.
  for (const auto& [text, line] : rejected) {
    printed.clear();
    Result<Combo> parsed = Combo::from_str(text);
    CHECK(!parsed && parsed.error().kind() == QVError::InvalidComboIndex);
    CHECK_TEXT(printed, std::string(line));
  }
}

// Ascending sort then reverse gives highest first: AK without qualifier sorts above AKs, which
// sorts above AKo, and a plus raises a combo above its plain form but not above higher ranks.
void combos_order_by_ranks_then_plus_then_qualifier() {
  std::vector<Combo> combos = {combo("KQ+"), combo("AKo"), combo("AA"), combo("AKs"), combo("AK")};
  std::sort(combos.begin(), combos.end());
  std::reverse(combos.begin(), combos.end());
  CHECK_TEXT(joined(combos), "AA AK AKs AKo KQ+");
  CHECK(combo("AQ+") > combo("AQ") && combo("AKo") > combo("AQ+"));
}

// Alignment is directional and needs two combos of one ladder kind (pairs, connectors, same high
// card): A2s aligns with A5 but not the reverse, a combo never aligns with itself, and plus combos
// never align.
void alignment_follows_the_ladder_kinds() {
  struct Case {
    std::string_view from, to;
    bool aligned;
  };
  const Case cases[] = {
      {"KQs", "54s", true}, {"54s", "KQs", true}, {"AKs", "A2s", true},  {"A2s", "AKs", true}, {"A5", "A2s", false},
      {"A2s", "A5", true},  {"KQo", "A5", true},  {"A5", "KQo", false},  {"QQ", "22", true},   {"QQ", "QQ", false},
      {"QQ+", "22", false}, {"K9", "K8", false},  {"JTs", "T9o", false}, {"22", "32", false},  {"KQ", "A5s", false},
  };
  for (const Case& c : cases) CHECK(combo(c.from).is_aligned_with(combo(c.to)) == c.aligned);
}

// Counts follow 6 per pair, 4 suited, 12 offsuit, 16 unqualified; a plus on a connector climbs
// both ranks (T9s+ is T9s to AKs, 5 × 4 = 20), while a plus on a gapped combo climbs only the
// kicker (86s+ is 86s and 87s, 2 × 4 = 8).
void combos_expand_to_their_hands() {
  struct Case {
    std::string_view combo;
    std::size_t hands;
  };
  const Case cases[] = {
      {"QQ", 6},    {"AKs", 4},   {"AKo", 12}, {"AK", 16},   {"QQ+", 18}, {"22+", 78}, {"T9s+", 20}, {"QJ+", 48},
      {"43s+", 44}, {"32+", 192}, {"ax", 192}, {"KTo+", 36}, {"86s+", 8}, {"72", 16},  {"Q5s+", 28},
  };
  for (const Case& c : cases) CHECK_EQ(Twos::from(combo(c.combo)).len(), c.hands);

  // Patterns no spelling yields expand to nothing.
  CHECK(Twos::from(Combo{Rank::ACE, Rank::ACE, true, Qualifier::ALL}).is_empty());
  CHECK(Twos::from(Combo{Rank::ACE, Rank::KING, true, Qualifier::SUITED}).is_empty());
  CHECK(Twos::from(Combo{Rank::KING, Rank::ACE, false, Qualifier::ALL}).is_empty());
  CHECK(Twos::from(Combo{Rank::QUEEN, Rank::QUEEN, false, Qualifier::SUITED}).is_empty());
  CHECK(Twos::from(Combo{}).is_empty());
}

// Concrete hands list highest first, with suits in the order spades, hearts, diamonds, clubs,
// whatever order they were given in.
void hands_list_highest_first_whatever_the_keys() {
  CHECK_TEXT(Twos::from(combo("AA")).to_string(),
             "A\u2660 A\u2665, A\u2660 A\u2666, A\u2660 A\u2663, A\u2665 A\u2666, A\u2665 A\u2663, A\u2666 A\u2663");
  CHECK_TEXT(Twos::from(combo("AKs")).to_string(),
             "A\u2660 K\u2660, A\u2665 K\u2665, A\u2666 K\u2666, A\u2663 K\u2663");
  std::vector<Two> listed = {two("Ac Kc"), two("Ah Kh"), two("As Ks"), two("Ad Kd")};
  CHECK(Twos::from(listed).to_vec() == Twos::from(combo("AKs")).to_vec());

  // Overlapping combos merge, and together these cover every two-card hand: 52 · 51 / 2 = 1326,
  // sorted highest first with no repeats.
  Twos all =
      Twos::from(combo("22+")).extend(Twos::from(combo("32+"))).extend(range("A2+, K2+, Q2+, J2+, T2+").explode());
  all = all.extend(range("92+, 82+, 72+, 62+, 52+, 42+").explode());
  CHECK_EQ(all.len(), std::size_t{1326});
  std::vector<Two> hands = all.to_vec();
  CHECK(std::is_sorted(hands.rbegin(), hands.rend()));
  CHECK(std::adjacent_find(hands.begin(), hands.end()) == hands.end());
}

// into_iter order follows each set's hash keys: a copy keeps them, a set built anew draws its own,
// and extend keeps the keys of the left-hand set, while to_vec stays sorted regardless.
void iteration_follows_the_keys() {
  Twos full = range("22+, A2+, K2+, Q2+, J2+, T2+, 92+, 82+, 72+, 62+, 52+, 42+, 32").explode();
  Twos copy = full;
  Twos other = Twos::from(full.to_vec());
  CHECK(copy.into_iter() == full.into_iter());   // a copy keeps the keys
  CHECK(other.into_iter() != full.into_iter());  // a new set draws its own
  std::vector<Two> iterated = other.into_iter();
  std::sort(iterated.begin(), iterated.end());
  std::reverse(iterated.begin(), iterated.end());
  CHECK(iterated == full.to_vec());
  CHECK(!(other.hash_keys() == full.hash_keys()));
  CHECK(full.extend(other).hash_keys() == full.hash_keys());
}

// filter_on_not_card returns a new set without the hands holding that card, leaving the input as
// it was: six aces minus the three holding A♠ leave three, and a blank card removes nothing.
void sets_filter_and_merge_without_touching_inputs() {
  Twos aces = Twos::from(combo("AA"));
  Twos without = aces.filter_on_not_card(*Card::from_str("As"));
  CHECK_EQ(without.len(), std::size_t{3});
  CHECK(!without.contains(two("As Ah")) && without.contains(two("Ah Ad")));
  CHECK_EQ(aces.len(), std::size_t{6});
  CHECK(aces.filter_on_not_card(*Card::from_str("Ks")) == aces);
  CHECK(aces.filter_on_not_card(Card::blank()) == aces);
  CHECK_EQ(aces.extend(Twos::from(combo("KK"))).len(), std::size_t{12});
  CHECK(aces.extend(aces) == aces);

  Twos built;
  // insert reports whether the hand was added: the same hand in either text order counts once, and
  // a blank hand is refused.
  CHECK(built.insert(two("Ks As")));
  CHECK(!built.insert(two("As Ks")));
  CHECK(!built.insert(Two::blank()));
  // The parser puts the higher card first, but a Two built directly with the lower card first is
  // refused by insert.
  CHECK(!built.insert(Two{{*Card::from_str("Ks"), *Card::from_str("As")}}));  // lower card first
  CHECK_EQ(built.len(), std::size_t{1});
}

// A dash walks the ladder between two aligned combos in either direction, stepping both ranks for
// connectors (AK-QJ); weights after a colon are dropped, inner spaces are ignored, repeats
// collapse, and unaligned ends give an empty piece rather than an error, so "K9-K5, 22" keeps only
// 22.
void the_parser_builds_ranges() {
  struct Case {
    std::string_view text;
    std::string_view sorted;
  };
  const Case cases[] = {
      {"QQ+, AK", "AK QQ+"},
      {"22-55", "55 44 33 22"},
      {"55-22", "55 44 33 22"},
      {"T9s-54s", "T9s 98s 87s 76s 65s 54s"},
      {"AKs-A9s", "AKs AQs AJs ATs A9s"},
      {"AK-A5", "AK AQ AJ AT A9 A8 A7 A6 A5"},
      {"AK-QJ", "AK KQ QJ"},
      {"KQo-JTo", "KQo QJo JTo"},
      {"AK-AQ", "AK AQ"},
      {"AK-KQ", "AK KQ"},
      {"AK:0.5, QQ:0.25", "AK QQ"},
      {"Q Q +", "QQ+"},
      {"aks", "AKs"},
      {"AA, AA", "AA"},
      {"AA-AA", "AA"},
      {"QQ+-QQ+", "QQ+"},
      {"KQ-A2", ""},
      {"T9s-54o", ""},
      {"AKs-AKo", ""},
      {"QQ+-22", ""},
      {"K9-K5, 22", "22"},
      {"\tAK\t", "AK"},
  };
  // Ranges are compared by their sorted combo texts.
  for (const Case& c : cases) CHECK_TEXT(joined(range(c.text).to_vec()), std::string(c.sorted));

  struct Failure {
    std::string_view text;
    QVError::Kind kind;
    std::string_view line;
  };
  // Three dashed parts fail with InvalidRangeIndex and print nothing; an empty piece anywhere
  // prints an empty text; parsing stops at the first bad piece, so "AA, ZZ, YY" reports only zz.
  const Failure failures[] = {
      {"AA-KK-QQ", QVError::InvalidRangeIndex, ""},
      {"", QVError::InvalidComboIndex, "Unable to process \n"},
      {" ", QVError::InvalidComboIndex, "Unable to process \n"},
      {"AA,", QVError::InvalidComboIndex, "Unable to process \n"},
      {"AA,,KK", QVError::InvalidComboIndex, "Unable to process \n"},
      {",AA", QVError::InvalidComboIndex, "Unable to process \n"},
      {":AA", QVError::InvalidComboIndex, "Unable to process \n"},
      {"-AA", QVError::InvalidComboIndex, "Unable to process \n"},
      {"AA-", QVError::InvalidComboIndex, "Unable to process \n"},
      {"22-XX", QVError::InvalidComboIndex, "Unable to process xx\n"},
      {"A\tK", QVError::InvalidComboIndex, "Unable to process a\tk\n"},
      {"ZZ-XX, AA", QVError::InvalidComboIndex, "Unable to process zz\n"},
      {"AA, ZZ, YY", QVError::InvalidComboIndex, "Unable to process zz\n"},
  };
  for (const Failure& f : failures) {
    printed.clear();
    Result<Combos> parsed = Combos::from_str(f.text);
    CHECK(!parsed && parsed.error().kind() == f.kind);
    CHECK_TEXT(printed, std::string(f.line));
  }
}

// Pins the hand counts of the predefined range texts; the 33 percent range groups into 46 concrete
// combos.
void predefined_ranges_expand_to_their_counts() {
  CHECK_EQ(range(Combos::PERCENT_2_5).explode().len(), std::size_t{34});
  CHECK_EQ(range(Combos::PERCENT_5).explode().len(), std::size_t{62});
  CHECK_EQ(range(Combos::PERCENT_10).explode().len(), std::size_t{134});
  CHECK_EQ(range(Combos::PERCENT_20).explode().len(), std::size_t{178});
  CHECK_EQ(range(Combos::PERCENT_33).explode().len(), std::size_t{298});
  CHECK_EQ(ComboPairs::from(range(Combos::PERCENT_33).explode()).len(), std::size_t{46});
}

// An empty range displays as "No gto", while its exploded hand set displays as an empty string; a
// range's combo order is not fixed, so either order of the two is accepted.
void range_texts() {
  CHECK_TEXT(range("KQ-A2").to_string(), "No gto");
  CHECK_TEXT(range("KQ-A2").explode().to_string(), "");
  CHECK(range("KQ-A2").explode().to_vec().empty());
  std::string text = range("QQ+, AK").to_string();
  CHECK(text == "QQ+, AK" || text == "AK, QQ+");
  CHECK(Combos::from({combo("AK"), combo("AK")}).len() == 1);
}

// Adding the same hand twice keeps one; the text lists combos highest first, names right-aligned,
// with the held count out of the combo's full count, and an absent combo gives nullptr.
void combo_pairs_group_and_print_sorted() {
  ComboPairs pairs;
  pairs.add(combo("AKs"), two("Ah Kh"));
  pairs.add(combo("AKs"), two("As Ks"));
  pairs.add(combo("AKs"), two("As Ks"));
  for (const Two& hand : Twos::from(combo("AA")).into_iter()) pairs.add(combo("AA"), hand);
  CHECK_TEXT(pairs.to_string(),
             " AA  6 of  6: A\u2660 A\u2665, A\u2660 A\u2666, A\u2660 A\u2663, A\u2665 A\u2666, A\u2665 A\u2663, "
             "A\u2666 A\u2663\n"
             "AKs  2 of  4: A\u2660 K\u2660, A\u2665 K\u2665\n");
  CHECK(pairs.twos_for_combo(combo("KK")) == nullptr);
  CHECK_EQ(pairs.twos_for_combo(combo("AKs"))->len(), std::size_t{2});

  // from() groups hands by their concrete combo, so AK splits into AKs and AKo and there is no AK
  // key.
  ComboPairs grouped = ComboPairs::from(range("QQ+, AK").explode());
  CHECK_TEXT(joined(grouped.key_vec()), "AA AKs AKo KK QQ");
  CHECK(grouped.twos_for_combo(combo("AK")) == nullptr);
  CHECK_TEXT(ComboPairs{}.to_string(), "");
  // Removing A♠ drops the three A♠ offsuit hands: 12 − 3 = 9.
  CHECK_TEXT(
      ComboPairs::from(range("AKo").explode().filter_on_not_card(*Card::from_str("As"))).to_string().substr(0, 13),
      "AKo  9 of 12:");
}

}  // namespace

// The writer is installed before any test, so parser failure lines go to printed rather than the
// console.
int main() {
  console::set_writer(capture);
  grammar_accepts_exactly_its_spellings();
  parsing_trims_lowercases_and_reports_failures();
  combos_order_by_ranks_then_plus_then_qualifier();
  alignment_follows_the_ladder_kinds();
  combos_expand_to_their_hands();
  hands_list_highest_first_whatever_the_keys();
  iteration_follows_the_keys();
  sets_filter_and_merge_without_touching_inputs();
  the_parser_builds_ranges();
  predefined_ranges_expand_to_their_counts();
  range_texts();
  combo_pairs_group_and_print_sorted();
  return quorbind::testing::finish();
}
