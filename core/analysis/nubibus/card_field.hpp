#pragma once
// The card field of a Pluribus log line: the players' hole cards, then optionally "/" and the
// board ("Qc4h|Tc9c|8sAs/3h7s5c/Kd/2c").

#include <optional>
#include <string_view>

namespace quorbind::nubibus {

struct CardFieldParts {
  std::string_view dealt;  // the hole-card text
  std::string_view board;  // the board text; empty when the field holds no "/"
};

// A field without "/" is all hole-card text. A field with one must have the shape
// `dealt "/" board`: dealt is one or more ASCII letters, digits or "|" (so it ends at the first
// "/"), board is one or more characters of any kind but a line feed. A field with "/" that lacks
// that shape gives nothing. One pass over the field, no backtracking.
std::optional<CardFieldParts> split_card_field(std::string_view field);

}  // namespace quorbind::nubibus
