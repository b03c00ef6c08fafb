/*
 * Splits a card field at its first "/" into hole-card and board views of the same text, checking
 * only the hole-card characters and that the board is non-empty and free of line feeds.
 */
#include "analysis/nubibus/card_field.hpp"

namespace quorbind::nubibus {
namespace {

constexpr bool is_dealt_char(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '|';
}

}  // namespace

std::optional<CardFieldParts> split_card_field(std::string_view field) {
  std::size_t slash = field.find('/');
  if (slash == std::string_view::npos) return CardFieldParts{field, {}};
  std::string_view dealt = field.substr(0, slash);
  // Any later "/" stays in the board: "Qc4h/3h7s5c/Kd" gives board "3h7s5c/Kd".
  std::string_view board = field.substr(slash + 1);
  if (dealt.empty() || board.empty() || board.find('\n') != std::string_view::npos) return std::nullopt;
  for (char c : dealt)
    if (!is_dealt_char(c)) return std::nullopt;
  return CardFieldParts{dealt, board};
}

}  // namespace quorbind::nubibus
