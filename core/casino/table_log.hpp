#pragma once
// TableLog: a frozen copy of a table's event log, oldest entry first.

#include <optional>
#include <vector>

#include "casino/table_action.hpp"

namespace quorbind {

struct TableLog {
  std::vector<TableAction> entries;

  std::optional<TableAction> last() const;
  // The newest Check, Bet, Call, Raise, AllIn, Fold or ClosesTheAction.
  std::optional<TableAction> last_player_action() const;
  // Both a small blind and a big blind were posted, in any order.
  bool have_posted_blinds() const;
};

}  // namespace quorbind
