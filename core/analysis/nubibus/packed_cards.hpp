#pragma once
// Cards written together without separators, as the card field of a Pluribus log holds them
// ("Qc4h|Tc9c", "3h7s5c").

#include <string_view>

#include "card/cards.hpp"
#include "result.hpp"

namespace quorbind::nubibus {

// The text without the `dropped` characters, a space inserted before every character at an even
// position other than 0 (positions in characters), then read by the card-set parser: repeated
// cards count once, a piece that is not a card gives its error. Texts of plain ASCII card
// characters, the usual case, are read in place without building those texts.
Result<Cards> parse_packed_cards(std::string_view text, std::string_view dropped);

}  // namespace quorbind::nubibus
