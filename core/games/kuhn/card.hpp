#pragma once
// The three cards of Kuhn poker; a higher value wins the showdown.

#include <array>
#include <cstdint>
#include <string_view>

namespace quorbind {

enum class KuhnCard : std::uint8_t { Jack = 0, Queen = 1, King = 2 };

inline constexpr std::array<KuhnCard, 3> kKuhnCards = {KuhnCard::Jack, KuhnCard::Queen, KuhnCard::King};

constexpr std::uint8_t kuhn_card_value(KuhnCard card) { return static_cast<std::uint8_t>(card); }

// "J", "Q", "K".
constexpr std::string_view kuhn_card_letter(KuhnCard card) {
  constexpr std::array<std::string_view, 3> kLetters = {"J", "Q", "K"};
  return kLetters[kuhn_card_value(card)];
}

// "Jack", "Queen", "King".
constexpr std::string_view kuhn_card_name(KuhnCard card) {
  constexpr std::array<std::string_view, 3> kNames = {"Jack", "Queen", "King"};
  return kNames[kuhn_card_value(card)];
}

}  // namespace quorbind
