#include "card/ranks.hpp"

#include "util/utf8.hpp"

namespace quorbind {
namespace {

Rank rank_from_char(char32_t c) {
  switch (c) {
    case '2':
      return Rank::DEUCE;
    case '3':
      return Rank::TREY;
    case '4':
      return Rank::FOUR;
    case '5':
      return Rank::FIVE;
    case '6':
      return Rank::SIX;
    case '7':
      return Rank::SEVEN;
    case '8':
      return Rank::EIGHT;
    case '9':
      return Rank::NINE;
    case 'T':
    case 't':
    case '0':
      return Rank::TEN;
    case 'J':
    case 'j':
      return Rank::JACK;
    case 'Q':
    case 'q':
      return Rank::QUEEN;
    case 'K':
    case 'k':
      return Rank::KING;
    case 'A':
    case 'a':
      return Rank::ACE;
    default:
      return Rank::BLANK;
  }
}

}  // namespace

Result<Ranks> Ranks::from_str(std::string_view text) {
  Ranks out;
  QVError failure = QVError::InvalidRankIndex;
  bool ok = utf8::for_each_token(text, [&](std::string_view piece) {
    std::size_t pos = 0;
    char32_t c = utf8::next(piece, pos);
    if (pos != piece.size()) {
      failure = QVError::InvalidCardIndex;
      return false;
    }
    Rank rank = rank_from_char(c);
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
  for (Rank rank : ranks) flags |= 1u << rank_number(rank);
  return flags;
}

}  // namespace quorbind
