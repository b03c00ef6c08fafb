/*
 * Builds ranges whose stored order follows their hash keys. from() hashes each combo with the
 * range's own keys, sorts by hash and drops repeats, so two ranges with the same combos may list
 * them differently. to_vec sorts a copy by combo instead, and append_to prints in stored order.
 */
#include "analysis/gto/combos.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "util/siphash.hpp"

namespace quorbind {

namespace {

std::uint64_t keyed_hash(const HashKeys& keys, const Combo& combo) {
  // The four message bytes are the two rank values, the plus flag and the qualifier value, so
  // combos that differ in any field hash separately.
  std::array<std::uint8_t, 4> message = {rank_value(combo.first), rank_value(combo.second),
                                         static_cast<std::uint8_t>(combo.plus), qualifier_value(combo.qualifier)};
  return siphash13(keys.k0, keys.k1, message);
}

}  // namespace

Combos::Combos() : keys_(next_hash_keys()) {}

Combos Combos::from(std::vector<Combo> combos) {
  Combos range;
  std::vector<std::pair<std::uint64_t, Combo>> keyed;
  keyed.reserve(combos.size());
  for (const Combo& combo : combos) keyed.emplace_back(keyed_hash(range.keys_, combo), combo);
  // Sorting (hash, combo) pairs puts equal combos next to each other, because equal combos hash
  // alike, and breaks hash ties by combo.
  std::sort(keyed.begin(), keyed.end());
  // unique compares whole pairs, so only true duplicates are merged; two distinct combos with
  // equal hashes both survive.
  keyed.erase(std::unique(keyed.begin(), keyed.end()), keyed.end());
  combos.clear();
  for (const auto& [hash, combo] : keyed) combos.push_back(combo);
  range.combos_ = std::move(combos);
  return range;
}

std::vector<Combo> Combos::to_vec() const {
  std::vector<Combo> sorted = combos_;
  // The comparator a > b gives descending combo order.
  std::sort(sorted.begin(), sorted.end(), [](const Combo& a, const Combo& b) { return a > b; });
  return sorted;
}

Twos Combos::explode() const { return Twos::from(*this); }

void Combos::append_to(std::string& out) const {
  if (combos_.empty()) {
    out += "No gto";
    return;
  }
  bool first = true;
  for (const Combo& combo : combos_) {
    if (!first) out += ", ";
    first = false;
    combo.append_to(out);
  }
}

std::string Combos::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
