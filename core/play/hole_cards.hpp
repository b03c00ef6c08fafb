#pragma once
// HoleCards: one two-card hand per player, in seat order.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "play/hole_card.hpp"
#include "result.hpp"

namespace quorbind {

class Cards;

class HoleCards {
 public:
  HoleCards() = default;
  explicit HoleCards(std::vector<HoleCard> hands) : hands_(std::move(hands)) {}

  // The cards in set order, two per player, higher card first; an odd count gives InvalidCardCount.
  static Result<HoleCards> try_from(const Cards& cards);
  // Card-set text, then try_from.
  static Result<HoleCards> from_str(std::string_view text);

  std::size_t size() const { return hands_.size(); }
  bool is_empty() const { return hands_.empty(); }
  // The hand at that seat, or nothing past the end.
  std::optional<HoleCard> get(std::size_t index) const;
  const HoleCard& operator[](std::size_t index) const { return hands_[index]; }
  auto begin() const { return hands_.begin(); }
  auto end() const { return hands_.end(); }
  const std::vector<HoleCard>& hands() const { return hands_; }

  // Appends a hand with no check against the cards already held.
  void push(HoleCard hand) { hands_.push_back(hand); }

  // "[A♠ K♠, A♥ K♥]"; "[]" when empty.
  void append_to(std::string& out) const;
  std::string to_string() const;

  friend bool operator==(const HoleCards&, const HoleCards&) = default;

 private:
  std::vector<HoleCard> hands_;
};

}  // namespace quorbind
