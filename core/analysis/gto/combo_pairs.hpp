#pragma once
// ComboPairs: concrete hands grouped under combo patterns, a map from Combo to Twos that its
// callers fill with add. Its key list and text are sorted, greatest combo first.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "analysis/gto/combo.hpp"
#include "analysis/gto/twos.hpp"

namespace quorbind {

class ComboPairs {
 public:
  // Every hand under its own pattern (Combo::from of the hand).
  static ComboPairs from(const Twos& hands);

  // Puts the hand into the set under the combo, starting an empty set (fresh hash keys) for a
  // combo not yet present; a hand already there stays once.
  void add(const Combo& combo, const Two& hand);
  // The set stored under the combo, or nullptr when the combo is no key.
  const Twos* twos_for_combo(const Combo& combo) const;
  // The keys from the greatest to the least in combo order.
  std::vector<Combo> key_vec() const;
  std::size_t len() const { return entries_.size(); }

  // One line per key in key_vec order: the combo right-aligned in 3 columns, a blank, the
  // stored hand count right-aligned in 2, " of ", the combo's full count (Combo::total_pairs)
  // right-aligned in 2, ": ", the stored hands' text, a line feed. Nothing when empty.
  void append_to(std::string& out) const;
  std::string to_string() const;

 private:
  std::vector<std::pair<Combo, Twos>> entries_;  // ascending by combo
};

}  // namespace quorbind
