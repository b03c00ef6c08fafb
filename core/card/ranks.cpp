/*
 * Reads white-space separated rank characters into a Ranks list, keeping their order and repeats,
 * and folds a list into a 13-bit flag mask with one bit per rank.
 */
#include "card/ranks.hpp"

#include "util/utf8.hpp"

namespace quorbind {
Result<Ranks> Ranks::from_str(std::string_view text) {
  Ranks out;
  QVError failure = QVError::InvalidRankIndex;
  bool ok = utf8::for_each_token(text, [&](std::string_view piece) {
    std::size_t pos = 0;
    char32_t c = utf8::next(piece, pos);
    // A piece of more than one character, such as "AK", stops the parse with InvalidCardIndex
    // rather than a rank error.
    if (pos != piece.size()) {
      failure = QVError::InvalidCardIndex;
      return false;
    }
    Rank rank = rank_from_letter(c);
    if (rank == Rank::BLANK) {
      failure = QVError::InvalidRankIndex;
      return false;
    }
    out.ranks.push_back(rank);
    return true;
  });
  if (!ok || out.ranks.empty()) return failure;
  return out;
}

std::uint32_t Ranks::sum_or() const {
  std::uint32_t flags = 0;
  // Each rank sets bit rank_number, so "A 2" gives 0x1000 | 0x1 = 0x1001.
  for (Rank rank : ranks) flags |= 1u << rank_number(rank);
  return flags;
}

}  // namespace quorbind
