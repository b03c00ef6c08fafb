#pragma once
// Pile: values that yield their cards. cards() gives the dealt cards as a set, in order;
// to_vec() gives every entry, blanks included. Board is a Pile; Cards offers to_vec.

#include <concepts>
#include <ranges>

#include "card/card.hpp"
#include "card/cards.hpp"

namespace quorbind {

template <class T>
concept Pile = requires(const T& pile) {
  { pile.cards() } -> std::same_as<Cards>;
  { pile.to_vec() } -> std::ranges::random_access_range;
};

}  // namespace quorbind
