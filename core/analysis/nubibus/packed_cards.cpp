#include "analysis/nubibus/packed_cards.hpp"

#include <string>

#include "card/card.hpp"
#include "util/str_split.hpp"
#include "util/utf8.hpp"

namespace quorbind::nubibus {
namespace {

// A character that the spacing and the card-set parser leave inside one two-character piece:
// ASCII, and neither white space nor a separator of the card-set parser.
constexpr bool stays_in_piece(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x80 && !utf8::is_whitespace(byte) && c != ',' && c != '-';
}

Result<Cards> parse_in_place(std::string_view text, std::string_view dropped) {
  Cards cards;
  char piece[2];
  std::size_t filled = 0;
  for (char c : text) {
    if (dropped.find(c) != std::string_view::npos) continue;
    piece[filled++] = c;
    if (filled < 2) continue;
    Result<Card> card = Card::from_str(std::string_view(piece, 2));
    if (!card) return card.error();
    cards.insert(*card);
    filled = 0;
  }
  if (filled != 0) return Card::from_str(std::string_view(piece, 1)).error();
  if (cards.is_empty()) return QVError::InvalidCardIndex;
  return cards;
}

}  // namespace

Result<Cards> parse_packed_cards(std::string_view text, std::string_view dropped) {
  bool plain = true;
  for (char c : text) plain = plain && (stays_in_piece(c) || dropped.find(c) != std::string_view::npos);
  if (plain) return parse_in_place(text, dropped);

  std::string kept;
  kept.reserve(text.size());
  for (char c : text)
    if (dropped.find(c) == std::string_view::npos) kept += c;
  return Cards::from_str(util::str_len_splitter(kept));
}

}  // namespace quorbind::nubibus
