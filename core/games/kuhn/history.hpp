#pragma once
// The actions of a Kuhn hand so far, both players' interleaved, first action first. Any
// sequence can be built; the rules of play live with the game state.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "games/kuhn/action.hpp"

namespace quorbind {

class KuhnHistory {
 public:
  KuhnHistory() = default;
  explicit KuhnHistory(std::span<const KuhnAction> actions) : actions_(actions.begin(), actions.end()) {}

  // A copy with the action appended; no legality check.
  KuhnHistory push(KuhnAction action) const {
    KuhnHistory next = *this;
    next.actions_.push_back(action);
    return next;
  }

  std::size_t len() const { return actions_.size(); }
  bool is_empty() const { return actions_.empty(); }
  std::optional<KuhnAction> last() const { return actions_.empty() ? std::nullopt : std::optional(actions_.back()); }
  const std::vector<KuhnAction>& actions() const { return actions_; }

  // "[Check, Bet]"; "[]" when empty.
  std::string to_string() const;

  friend bool operator==(const KuhnHistory&, const KuhnHistory&) = default;

 private:
  std::vector<KuhnAction> actions_;
};

}  // namespace quorbind
