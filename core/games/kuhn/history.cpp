/*
 * Renders a history as its action names, separated by a comma and a space, inside square brackets.
 */
#include "games/kuhn/history.hpp"

namespace quorbind {

std::string KuhnHistory::to_string() const {
  std::string text = "[";
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (i != 0) text += ", ";
    text += kuhn_action_name(actions_[i]);
  }
  text += ']';
  return text;
}

}  // namespace quorbind
