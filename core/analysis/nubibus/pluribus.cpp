/*
 * Parses one hand-log line into a Pluribus and writes it back as debug text. from_str cuts the
 * line at ":" into six fields, rejects it only for a wrong field count or an unreadable index, and
 * fills the other parts leniently: cards through split_card_field, the packed-card parser and
 * parse_board, rounds through append_round_events, winnings and names through for_each_piece. The
 * number helpers check the characters themselves before from_chars, which also rejects values that
 * do not fit.
 */
#include "analysis/nubibus/pluribus.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "analysis/nubibus/card_field.hpp"
#include "analysis/nubibus/debug_text.hpp"
#include "analysis/nubibus/packed_cards.hpp"
#include "analysis/nubibus/plurable.hpp"
#include "card/card.hpp"
#include "card/cards.hpp"
#include "util/str_split.hpp"

namespace quorbind {
namespace {

constexpr std::size_t kFieldCount = 6;

std::size_t piece_count(std::string_view text, char separator) {
  // Separators plus one, e.g. "a|b|" counts 3; used only to size reservations.
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1;
}

// Fills `pieces` with the first pieces of the text and returns how many pieces it has.
template <std::size_t N>
std::size_t first_pieces(std::string_view text, char separator, std::array<std::string_view, N>& pieces) {
  std::size_t count = 0;
  util::for_each_piece(text, separator, [&](std::string_view piece) {
    // Pieces past N are counted but not stored, so a return above N tells the caller there were
    // too many.
    if (count < N) pieces[count] = piece;
    ++count;
  });
  return count;
}

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// At least one character, all ASCII digits.
bool is_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!is_digit(c)) return false;
  return true;
}

// Digits, for a signed T optionally after a "-", already checked; false when the value does not fit.
template <class T>
bool read_number(std::string_view text, T& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both checks matter: from_chars stops at the first character it cannot read and reports
  // result_out_of_range on overflow, and either means the text is no number of type T.
  return error == std::errc{} && end == text.data() + text.size();
}

// An unsigned 64-bit number with an optional single leading "+".
bool parse_index(std::string_view text, std::uint64_t& value) {
  // std::from_chars does not accept a leading "+", so it is removed here; "++5" still fails the
  // digit check.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return is_digits(text) && read_number(text, value);
}

// A signed 64-bit number with an optional leading "+" or "-".
bool parse_signed(std::string_view text, std::int64_t& value) {
  // The "-" stays in the text because from_chars reads it for a signed type; "-" alone or "--5"
  // fails is_digits.
  if (!text.empty() && text.front() == '-') return is_digits(text.substr(1)) && read_number(text, value);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return is_digits(text) && read_number(text, value);
}

// The whole entry as a number; failing that, its part before the first "."; failing that, 0.
std::int64_t parse_winning(std::string_view entry) {
  std::int64_t value = 0;
  if (parse_signed(entry, value)) return value;
  std::size_t dot = entry.find('.');
  if (dot != std::string_view::npos && parse_signed(entry.substr(0, dot), value)) return value;
  return 0;
}

// The flop alone, flop and turn, or flop, turn and river; anything unreadable blanks it all.
Board parse_board(std::string_view text) {
  std::array<std::string_view, 3> pieces;
  std::size_t count = first_pieces(text, '/', pieces);
  // More than three pieces, e.g. "3h7s5c/Kd/2c/9h", blank the board.
  if (count > pieces.size()) return Board{};
  Result<Cards> flop = nubibus::parse_packed_cards(pieces[0], {});
  // A repeated card counts once, so "3h3h5c" gives two cards and blanks the board.
  if (!flop || flop->len() != 3) return Board{};
  Board board;
  board.flop = Three{{(*flop)[0], (*flop)[1], (*flop)[2]}};
  if (count > 1) {
    Result<Card> turn = Card::from_str(pieces[1]);
    if (!turn) return Board{};
    board.turn = *turn;
  }
  if (count > 2) {
    Result<Card> river = Card::from_str(pieces[2]);
    if (!river) return Board{};
    board.river = *river;
  }
  return board;
}

}  // namespace

Result<Pluribus> Pluribus::from_str(std::string_view line) {
  std::array<std::string_view, kFieldCount> fields;
  // Seven or more fields give a count above six and are rejected, as are five or fewer; the first
  // field's text is never checked.
  if (first_pieces(line, ':', fields) != kFieldCount) return QVError::InvalidPluribusIndex;

  Pluribus hand;
  if (!parse_index(fields[1], hand.index)) return QVError::InvalidPluribusIndex;

  // When the card field lacks a valid shape, hole cards and board stay default; unreadable hole
  // cards alone still leave the board to be parsed.
  if (std::optional<nubibus::CardFieldParts> cards = nubibus::split_card_field(fields[3])) {
    if (Result<HoleCards> hole_cards = from_pluribus<HoleCards>(cards->dealt)) hand.hole_cards = std::move(*hole_cards);
    if (!cards->board.empty()) hand.board = parse_board(cards->board);
  }

  // The f/c/r count is an upper bound, since an "r" without a readable amount adds no event.
  hand.rounds.reserve(piece_count(fields[2], '/'));
  hand.actions.reserve(static_cast<std::size_t>(
      std::count_if(fields[2].begin(), fields[2].end(), [](char c) { return c == 'f' || c == 'c' || c == 'r'; })));
  // Every round string is kept, empty ones included, while its events go into the one flat actions
  // list.
  util::for_each_piece(fields[2], '/', [&](std::string_view round) {
    hand.rounds.emplace_back(round);
    append_round_events(round, hand.actions);
  });
  hand.winnings.reserve(piece_count(fields[4], '|'));
  util::for_each_piece(fields[4], '|', [&](std::string_view entry) { hand.winnings.push_back(parse_winning(entry)); });
  hand.players.reserve(piece_count(fields[5], '|'));
  util::for_each_piece(fields[5], '|', [&](std::string_view name) { hand.players.emplace_back(name); });
  // raw is set only once the parse has succeeded.
  hand.raw = line;
  return hand;
}

void Pluribus::append_round_events(std::string_view round, std::vector<PluribusEvent>& out) {
  std::size_t i = 0;
  while (i < round.size()) {
    char c = round[i++];
    if (c == 'f') {
      out.push_back(PluribusEvent::fold());
    } else if (c == 'c') {
      out.push_back(PluribusEvent::call());
    } else if (c == 'r') {
      // The amount is the run of digits right after "r", consumed even when it overflows: "r200fc"
      // gives Raise(200), Fold, Call, and "rxc" gives only Call.
      std::size_t start = i;
      while (i < round.size() && is_digit(round[i])) ++i;
      std::uint64_t amount = 0;
      if (i > start && read_number(round.substr(start, i - start), amount)) out.push_back(PluribusEvent::raise(amount));
    }
  }
}

std::vector<PluribusEvent> Pluribus::parse_round(std::string_view round) {
  std::vector<PluribusEvent> events;
  append_round_events(round, events);
  return events;
}

void Pluribus::append_to(std::string& out) const {
  out += '#';
  out += std::to_string(index);
  out += " rounds: ";
  nubibus::append_debug_list(out, rounds);
  out += " HANDS: ";
  hole_cards.append_to(out);
  out += " BOARD: ";
  board.append_to(out);
  out += " WINNINGS: ";
  nubibus::append_debug_list(out, winnings);
  out += " PLAYERS: ";
  nubibus::append_debug_list(out, players);
}

std::string Pluribus::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
