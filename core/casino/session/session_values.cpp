// Texts of the session's small values.

#include <array>

#include "casino/decimal.hpp"
#include "casino/session/player_action.hpp"
#include "casino/session/session_step.hpp"

namespace quorbind {

namespace {

// Indexed by the Kind value, so the order must follow PlayerAction::Kind, from Fold (0) to AllIn
// (5).
constexpr std::array<const char*, 6> kActionNames = {"Fold", "Check", "Call", "Bet", "Raise", "AllIn"};
// Indexed by SessionStep::Kind, in enumerator order.
constexpr std::array<const char*, 4> kStepNames = {"PlayerToAct", "StreetAdvanced", "HandComplete", "Failed"};

}  // namespace

const char* PlayerAction::name() const { return kActionNames[kind]; }

std::string PlayerAction::debug() const {
  std::string out{name()};
  // Only Bet and Raise show an amount; for example, raise(300) gives "Raise(300)".
  if (has_amount()) {
    out += '(';
    append_decimal(out, amount);
    out += ')';
  }
  return out;
}

const char* SessionStep::name() const { return kStepNames[kind]; }

}  // namespace quorbind
