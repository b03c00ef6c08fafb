#pragma once
// Combos: a range, a set of distinct combos. It carries random hash keys (fresh for each new
// range, kept by copies) and iterates in the order they give, so two equal ranges may list
// their combos differently; to_vec is sorted instead.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/gto/combo.hpp"
#include "analysis/gto/twos.hpp"
#include "result.hpp"
#include "util/hash_keys.hpp"

namespace quorbind {

class Combos {
 public:
  // Predefined ranges, as range texts.
  static constexpr std::string_view PERCENT_2_5 = "QQ+, AK";
  static constexpr std::string_view PERCENT_5 = "TT+, AQ+";
  static constexpr std::string_view PERCENT_10 = "44+, AJ+, KQ, KJs";
  static constexpr std::string_view PERCENT_20 = "22+, AT+, 54s+";
  static constexpr std::string_view PERCENT_33 = "22+, AT+, A2s+, A7o+, T9+, 43s+";

  // An empty range with fresh hash keys.
  Combos();

  // The listed combos, duplicates merged.
  static Combos from(std::vector<Combo> combos);
  // Range text such as "QQ+, AK", "66+,AJs+,KQs" or "T9s-54s": spaces removed, pieces split at
  // ",", a weight after ":" ignored, each piece one combo or a dash range of two aligned combos
  // over a ladder (pairs, connectors, Ace-x; by qualifier). The first piece that fails ends the
  // parse: InvalidComboIndex for a piece or dash part that is no combo (after its console line),
  // InvalidRangeIndex for a dash piece that does not split into two parts. A dash piece whose ends
  // are not aligned adds nothing.
  static Result<Combos> from_str(std::string_view text);

  std::size_t len() const { return combos_.size(); }
  bool is_empty() const { return combos_.empty(); }

  // Iteration order, which follows the hash keys.
  const Combo* begin() const { return combos_.data(); }
  const Combo* end() const { return combos_.data() + combos_.size(); }

  // Every combo from the greatest to the least in combo order.
  std::vector<Combo> to_vec() const;
  // The union of the hands of every combo (Twos::from on each).
  Twos explode() const;

  const HashKeys& hash_keys() const { return keys_; }

  // The combos in iteration order joined by ", "; "No gto" for the empty range.
  void append_to(std::string& out) const;
  std::string to_string() const;

 private:
  HashKeys keys_;
  std::vector<Combo> combos_;  // distinct, in iteration order
};

}  // namespace quorbind
