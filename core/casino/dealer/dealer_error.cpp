/*
 * Builds a refusal's debug text from its variant name, adding the wrapped table error in
 * parentheses or, for an illegal action, the action and its quoted reason.
 */
#include "casino/dealer/dealer_error.hpp"

#include <array>
#include <string_view>

#include "analysis/nubibus/debug_text.hpp"

namespace quorbind {

namespace {

// Indexed by Kind, so the names must follow the enum's order.
constexpr std::array<std::string_view, 10> kNames = {
    "TableError",      "IllegalAction", "TableFull", "NotEnoughPlayers", "HandNotStarted",
    "HandAlreadyOver", "NoSuchSeat",    "EmptySeat", "HandInProgress",   "PlayerIsTappedOut",
};

}  // namespace

std::string DealerError::debug() const {
  std::string out{kNames[kind_]};
  if (kind_ == TableError) {
    out.append("(").append(table_error_->debug()).append(")");
  } else if (kind_ == IllegalAction) {
    out += " { action: ";
    action_.append_debug(out);
    out += ", reason: ";
    nubibus::append_debug_str(out, reason_);
    out += " }";
  }
  return out;
}

}  // namespace quorbind
