// The range parser behind Combos::from_str.

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/gto/combos.hpp"
#include "analysis/gto/dash_ladders.hpp"

namespace quorbind {

namespace {

// Calls fn(part) for every part of the text between separators, empty parts included; stops at
// the first part for which fn gives an error and returns it.
template <class Fn>
std::optional<QVError> for_each_part(std::string_view text, char separator, Fn fn) {
  for (;;) {
    std::size_t at = text.find(separator);
    if (std::optional<QVError> error = fn(text.substr(0, at))) return error;
    if (at == std::string_view::npos) return std::nullopt;
    text.remove_prefix(at + 1);
  }
}

// A dash piece "hi-lo" (either order): the stretch of the ladder between its two ends, or the
// one combo when both ends are equal; nothing when the ends are not aligned.
std::optional<QVError> add_dash_range(std::string_view piece, std::vector<Combo>& out) {
  std::size_t dash = piece.find('-');
  std::string_view left = piece.substr(0, dash);
  std::string_view right = piece.substr(dash + 1);
  if (right.find('-') != std::string_view::npos) return QVError::InvalidRangeIndex;

  Result<Combo> first = Combo::from_str(left);
  if (!first) return first.error();
  Result<Combo> second = Combo::from_str(right);
  if (!second) return second.error();
  Combo hi = std::max(*first, *second);
  Combo lo = std::min(*first, *second);

  if (hi == lo) {
    out.push_back(hi);
    return std::nullopt;
  }
  if (!hi.is_aligned_with(lo) || !lo.is_aligned_with(hi)) return std::nullopt;
  for (const Combo& step : dash_ladders::ladder_for(hi, lo))
    if (lo <= step && step <= hi) out.push_back(step);
  return std::nullopt;
}

}  // namespace

Result<Combos> Combos::from_str(std::string_view text) {
  std::string compact(text);
  compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());

  std::vector<Combo> combos;
  std::optional<QVError> error = for_each_part(compact, ',', [&](std::string_view piece) -> std::optional<QVError> {
    piece = piece.substr(0, piece.find(':'));  // a weight ("AK:0.5") is ignored
    if (piece.find('-') != std::string_view::npos) return add_dash_range(piece, combos);
    Result<Combo> combo = Combo::from_str(piece);
    if (!combo) return combo.error();
    combos.push_back(*combo);
    return std::nullopt;
  });
  if (error) return *error;
  return from(std::move(combos));
}

}  // namespace quorbind
