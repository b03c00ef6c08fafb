/*
 * Groups hands under combos in a vector kept sorted ascending by combo. add and twos_for_combo
 * binary-search that vector. key_vec and append_to walk it backwards, so both list the greatest
 * combo first.
 */
#include "analysis/gto/combo_pairs.hpp"

#include <algorithm>

namespace quorbind {

namespace {

void append_right_aligned(std::string& out, const std::string& text, std::size_t width) {
  // Pads only on the left, and longer text is written whole rather than cut: "9" at width 2 gets
  // one space, "AKs" at width 3 gets none.
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

}  // namespace

ComboPairs ComboPairs::from(const Twos& hands) {
  ComboPairs pairs;
  hands.for_each_ascending([&](const Two& hand) { pairs.add(Combo::from(hand), hand); });
  return pairs;
}

void ComboPairs::add(const Combo& combo, const Two& hand) {
  // lower_bound finds the first entry not less than the combo, so inserting there keeps the vector
  // sorted; each new key costs a linear shift.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), combo,
                             [](const auto& entry, const Combo& key) { return entry.first < key; });
  if (it == entries_.end() || it->first != combo) it = entries_.emplace(it, combo, Twos{});
  it->second.insert(hand);
}

const Twos* ComboPairs::twos_for_combo(const Combo& combo) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), combo,
                             [](const auto& entry, const Combo& key) { return entry.first < key; });
  return it != entries_.end() && it->first == combo ? &it->second : nullptr;
}

std::vector<Combo> ComboPairs::key_vec() const {
  std::vector<Combo> keys;
  keys.reserve(entries_.size());
  // Reverse iteration over the ascending entries yields the keys in descending combo order.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) keys.push_back(it->first);
  return keys;
}

void ComboPairs::append_to(std::string& out) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    const auto& [combo, hands] = *it;
    append_right_aligned(out, combo.to_string(), 3);
    out += ' ';
    append_right_aligned(out, std::to_string(hands.len()), 2);
    out += " of ";
    append_right_aligned(out, std::to_string(combo.total_pairs()), 2);
    out += ": ";
    hands.append_to(out);
    out += '\n';
  }
}

std::string ComboPairs::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
