#pragma once
// Plurable: a value built from its field of a Pluribus log line. HoleCards is the one such
// value: the card groups of the hole-card text, pipe-separated ("Qc4h|Tc9c|8sAs").

#include <string_view>

#include "play/hole_cards.hpp"
#include "result.hpp"

namespace quorbind {

template <class T>
struct Plurable;

template <class T>
Result<T> from_pluribus(std::string_view field) {
  return Plurable<T>::from_pluribus(field);
}

template <>
struct Plurable<HoleCards> {
  // The groups are joined and the result read as two-character cards, so the "|" positions do not
  // matter; a repeated card counts once, which shifts the pairing of the cards after it. Card text
  // errors and an odd card count (InvalidCardCount) are returned as they are.
  static Result<HoleCards> from_pluribus(std::string_view field);
};

}  // namespace quorbind
