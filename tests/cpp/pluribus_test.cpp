// The parts of the hand-log reader that Python does not reach directly: the string helpers, the
// card-field matcher on long fields, the debug text of bytes that are not UTF-8, the results of
// records that no line gives, and the interruption of a log read.

#include "analysis/nubibus/pluribus.hpp"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/nubibus/card_field.hpp"
#include "analysis/nubibus/debug_text.hpp"
#include "analysis/nubibus/log_reader.hpp"
#include "analysis/nubibus/plurable.hpp"
#include "analysis/nubibus/results_text.hpp"
#include "check.hpp"
#include "util/interrupt.hpp"
#include "util/interrupt_testing.hpp"
#include "util/str_split.hpp"
#include "util/utf8.hpp"

using namespace quorbind;

namespace {

// Brackets each piece so that empty pieces stay visible: "a||b" split on '|' gives "[a][][b]".
std::string bracketed_pieces(std::string_view text, char separator) {
  std::string out;
  util::for_each_piece(text, separator, [&](std::string_view piece) {
    out += '[';
    out += piece;
    out += ']';
  });
  return out;
}

void splitting() {
  struct Case {
    std::string_view text;
    char separator;
    std::string_view pieces;
  };
  // There is always one more piece than separators, so "" gives one empty piece and "|" gives two.
  for (const Case& c : {Case{"a||b", '|', "[a][][b]"}, Case{"", '|', "[]"}, Case{"a|", '|', "[a][]"},
                        Case{"|", '|', "[][]"}, Case{"a:b:c", ':', "[a][b][c]"}, Case{"abc", '/', "[abc]"}})
    CHECK_TEXT(bracketed_pieces(c.text, c.separator), std::string(c.pieces));

  struct Spaced {
    std::string_view text, spaced;
  };
  // The cases put a space after every second character, counted in code points rather than bytes:
  // "abc" gives "ab c", and "é♠xy" gives "é♠ xy" though é and ♠ take several bytes each.
  for (const Spaced& c : {Spaced{"3c9s6d", "3c 9s 6d"}, Spaced{"", ""}, Spaced{"a", "a"}, Spaced{"abc", "ab c"},
                          Spaced{"3♥7♠5♣", "3♥ 7♠ 5♣"}, Spaced{"é♠xy", "é♠ xy"}})
    CHECK_TEXT(util::str_len_splitter(c.text), std::string(c.spaced));
}

void strict_utf8() {
  struct Case {
    std::string_view bytes;
    bool valid;
  };
  // The cases lie on both sides of UTF-8's limits: the highest code points, overlong forms,
  // surrogates, values past U+10FFFF, stray continuation bytes and sequences cut short, one of
  // them after eight ASCII bytes.
  for (const Case& c : {Case{"", true}, Case{"plain ascii text, longer than eight", true}, Case{"\xc3\xa9", true},
                        Case{"\xe2\x99\xa0", true}, Case{"\xf0\x9f\x98\x80", true}, Case{"\xf4\x8f\xbf\xbf", true},
                        Case{"\xed\x9f\xbf", true}, Case{"\xc0\xaf", false}, Case{"\xc1\xbf", false},
                        Case{"\xe0\x80\xaf", false}, Case{"\xf0\x80\x80\xaf", false}, Case{"\xed\xa0\x80", false},
                        Case{"\xf4\x90\x80\x80", false}, Case{"\xf5\x80\x80\x80", false}, Case{"\x80", false},
                        Case{"\xc3", false}, Case{"abcdefgh\xe2\x99", false}, Case{"\xc3(", false}})
    CHECK(utf8::is_valid(c.bytes) == c.valid);

  std::string encoded;
  // Encodes code points of one to four bytes each, up to U+10FFFF, so the result must match the
  // literal's own encoding.
  for (char32_t c : {U'a', U'\u00e9', U'\u2660', U'\U0001F600', U'\U0010FFFF'}) utf8::append(encoded, c);
  CHECK_TEXT(encoded, "a\u00e9\u2660\U0001F600\U0010FFFF");
}

void card_field_on_long_fields() {
  // Linear in the field: a long dealt part with a slash only at the very end, and one without.
  std::string dealt(1 << 20, 'A');
  // A slash with nothing after it gives no parts, even after a megabyte of dealt cards.
  CHECK(!nubibus::split_card_field(dealt + "/").has_value());
  const std::string field = dealt + "/x";  // the parts are views into it
  std::optional<nubibus::CardFieldParts> parts = nubibus::split_card_field(field);
  CHECK(parts && parts->dealt.size() == dealt.size() && parts->board == "x");
  // Without a slash the whole field is the dealt part and the board is empty. A space before the
  // slash, or a non-ASCII byte in the dealt part, gives no parts, while the board keeps its bytes
  // as they are.
  CHECK(nubibus::split_card_field(dealt)->board.empty());
  CHECK(!nubibus::split_card_field(dealt + " /x").has_value());
  CHECK(!nubibus::split_card_field("As\xc3\xa9/x").has_value());
  CHECK(nubibus::split_card_field("As/x\xff")->board == "x\xff");
}

void debug_text_of_bytes_that_are_not_utf8() {
  std::string out;
  nubibus::append_debug_str(out, "a\xff\xc0\x80\xe2\x99\"");
  // The expected text holds one U+FFFD for each of the five stray bytes here, and an escaped
  // quote, all inside quotes, so the result is valid UTF-8.
  CHECK_TEXT(out, "\"a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\\\"\"");
  CHECK(utf8::is_valid(out));
}

void hole_cards_through_the_plurable_interface() {
  // Cards are paired in order whatever the pipes split: "AsK|sQd|Jc" reads as AsKs and QdJc. A
  // repeated card gives InvalidCardCount, and an empty field gives InvalidCardIndex.
  Result<HoleCards> hands = from_pluribus<HoleCards>("AsK|sQd|Jc");
  CHECK(hands && hands->to_string() == "[A\u2660 K\u2660, Q\u2666 J\u2663]");
  CHECK(from_pluribus<HoleCards>("AsKs|AsQd").error().kind() == QVError::InvalidCardCount);
  CHECK(from_pluribus<HoleCards>("").error().kind() == QVError::InvalidCardIndex);
}

void long_raises_and_fields() {
  // The raise amount has a million leading zeros yet reads as 7, and the "c" after it is a
  // separate call.
  std::string round = "r" + std::string(1 << 20, '0') + "7c";
  std::vector<PluribusEvent> events = Pluribus::parse_round(round);
  CHECK(events.size() == 2 && events[0] == PluribusEvent::raise(7) && events[1] == PluribusEvent::call());
  CHECK(Pluribus::from_str("STATE:" + std::string(1 << 20, '0') + "5:c:AsKs:0:a")->index == 5);
}

void results_of_a_record_without_names_or_winnings() {
  Pluribus hand;
  // Winnings without player names give no text, and so do names without winnings.
  hand.winnings = {5, -5};
  CHECK(display_results(hand).empty());
  hand.players = {"a", "b"};
  hand.winnings.clear();
  CHECK(display_results(hand).empty());
  // With two names and one winning, only seat 0 is printed.
  hand.winnings = {0};
  CHECK_TEXT(display_results(hand), "  Seat 0 a wins 0\n");
}

bool always_stop() { return true; }

void reading_a_log_polls_for_interruption() {
  // A writable array, because mkstemp replaces the X's in place with the name of the file it
  // creates.
  char path[] = "/tmp/pluribus_test_XXXXXX";
  int fd = mkstemp(path);
  CHECK(fd >= 0);
  for (int i = 1; i <= 3; ++i) {
    std::string line = "STATE:" + std::to_string(i) + ":cc:AsKs|QhQd:-5|5:a|b\n";
    CHECK(write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()));
  }
  close(fd);

  std::vector<std::uint64_t> indexes;
  read_log(path, [&](Pluribus&& hand) { indexes.push_back(hand.index); });
  CHECK((indexes == std::vector<std::uint64_t>{1, 2, 3}));
  // Every poll runs the check, so the reading stops at its first.
  const interrupt::testing::CheckEveryPoll every_poll;
  // Removed again before the checks, so that later reads are not stopped.
  interrupt::install(&always_stop);
  bool interrupted = false;
  std::size_t records = 0;
  try {
    read_log(path, [&](Pluribus&&) { ++records; });
  } catch (const Interrupted&) {
    interrupted = true;
  }
  interrupt::install(nullptr);
  // The check runs before the first record is handed on, so no record gets through.
  CHECK(interrupted && records == 0);
  unlink(path);
}

}  // namespace

int main() {
  splitting();
  strict_utf8();
  card_field_on_long_fields();
  debug_text_of_bytes_that_are_not_utf8();
  hole_cards_through_the_plurable_interface();
  long_raises_and_fields();
  results_of_a_record_without_names_or_winnings();
  reading_a_log_polls_for_interruption();
  return testing::finish();
}
