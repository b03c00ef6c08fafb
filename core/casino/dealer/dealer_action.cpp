/*
 * Renders a dealer action as debug text: the kind's name, then a braced seat for the seat-carrying
 * kinds, with the amount added only for Bet and Raise.
 */
#include "casino/dealer/dealer_action.hpp"

#include <array>
#include <string_view>

#include "casino/decimal.hpp"

namespace quorbind {

namespace {

// Indexed by Kind, so the names must follow the enum's order.
constexpr std::array<std::string_view, 13> kNames = {
    "Bet",      "Call",     "Check",     "Raise",     "AllIn",   "Fold",  "DealHand",
    "DealFlop", "DealTurn", "DealRiver", "BringItIn", "EndHand", "Ready",
};

}  // namespace

void DealerAction::append_debug(std::string& out) const {
  out += kNames[kind];
  if (!has_seat()) return;
  out += " { seat: ";
  append_decimal(out, seat);
  if (has_amount()) {
    out += ", amount: ";
    append_decimal(out, amount);
  }
  out += " }";
}

std::string DealerAction::debug() const {
  std::string out;
  append_debug(out);
  return out;
}

}  // namespace quorbind
