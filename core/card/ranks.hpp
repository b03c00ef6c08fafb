#pragma once
// Ranks: an ordered list of card ranks read from text such as "A K Q J"; repeats stay.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "card/rank.hpp"
#include "result.hpp"

namespace quorbind {

struct Ranks {
  std::vector<Rank> ranks;

  // Pieces split at Unicode white space, each exactly one rank character ('2'-'9', 'T'/'t'/'0',
  // 'J', 'Q', 'K', 'A' in either case). A piece of another length gives InvalidCardIndex, an
  // unknown character or a text without pieces InvalidRankIndex; the first bad piece decides.
  static Result<Ranks> from_str(std::string_view text);

  std::size_t count() const { return ranks.size(); }
  // The OR of the ranks' 13-bit flags (deuce 0x1 .. ace 0x1000).
  std::uint32_t sum_or() const;
};

}  // namespace quorbind
