/*
 * Parses and prints HoleCards. Text becomes a card set, which is split into consecutive pairs, and
 * each pair goes through Two::make.
 */
#include "play/hole_cards.hpp"

#include "card/cards.hpp"

namespace quorbind {

Result<HoleCards> HoleCards::try_from(const Cards& cards) {
  // An odd count fails before any pairing: five cards give InvalidCardCount, not two hands and a
  // spare card.
  if (cards.len() % 2 != 0) return QVError::InvalidCardCount;
  std::vector<HoleCard> hands;
  hands.reserve(cards.len() / 2);
  // Cards 0 and 1 form seat 0, cards 2 and 3 form seat 1, and so on; six cards give three seats.
  for (std::size_t i = 0; i < cards.len(); i += 2) {
    Result<Two> hand = Two::make(cards[i], cards[i + 1]);
    // The first failing pair's error is returned and any hands built before it are discarded.
    if (!hand) return hand.error();
    hands.push_back(*hand);
  }
  return HoleCards{std::move(hands)};
}

Result<HoleCards> HoleCards::from_str(std::string_view text) {
  Result<Cards> cards = Cards::from_str(text);
  if (!cards) return cards.error();
  return try_from(*cards);
}

std::optional<HoleCard> HoleCards::get(std::size_t index) const {
  if (index >= hands_.size()) return std::nullopt;
  return hands_[index];
}

void HoleCards::append_to(std::string& out) const {
  out += '[';
  for (std::size_t i = 0; i < hands_.size(); ++i) {
    if (i != 0) out += ", ";
    hands_[i].append_to(out);
  }
  out += ']';
}

std::string HoleCards::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
