#pragma once
// The ladders a dash range ("T9s-54s", "22-55", "AK-A5") runs along: pairs, connectors and
// Ace-x combos, the last two once per qualifier, each from the highest combo down.

#include <array>
#include <cstddef>
#include <span>

#include "analysis/gto/combo.hpp"

namespace quorbind::dash_ladders {

// AK AQ .. A2 with qualifier Q.
template <Qualifier Q>
inline constexpr std::array<Combo, 12> kAceX = [] {
  std::array<Combo, 12> steps{};
  for (std::size_t i = 0; i < steps.size(); ++i) steps[i] = Combo{Rank::ACE, static_cast<Rank>(13 - i), false, Q};
  return steps;
}();

// AK KQ QJ .. 32 with qualifier Q.
template <Qualifier Q>
inline constexpr std::array<Combo, 12> kConnectors = [] {
  std::array<Combo, 12> steps{};
  for (std::size_t i = 0; i < steps.size(); ++i)
    steps[i] = Combo{static_cast<Rank>(14 - i), static_cast<Rank>(13 - i), false, Q};
  return steps;
}();

// AA KK .. 22.
inline constexpr std::array<Combo, 13> kPairs = [] {
  std::array<Combo, 13> steps{};
  for (std::size_t i = 0; i < steps.size(); ++i)
    steps[i] = Combo{static_cast<Rank>(14 - i), static_cast<Rank>(14 - i), false, Qualifier::ALL};
  return steps;
}();

// The ladder of a dash range from `hi` down to `lo` (hi > lo, aligned both ways): the first of
// pairs, suited / offsuit / plain connectors, suited / offsuit / plain Ace-x that both ends
// belong to; empty when none does.
constexpr std::span<const Combo> ladder_for(const Combo& hi, const Combo& lo) {
  auto both = [&](auto is_kind, Qualifier q) {
    return is_kind(hi) && is_kind(lo) && hi.qualifier == q && lo.qualifier == q;
  };
  auto connector = [](const Combo& c) { return c.is_connector(); };
  auto ace_x = [](const Combo& c) { return c.is_ace_x(); };
  if (hi.is_pair()) return lo.is_pair() ? std::span<const Combo>(kPairs) : std::span<const Combo>();
  if (both(connector, Qualifier::SUITED)) return kConnectors<Qualifier::SUITED>;
  if (both(connector, Qualifier::OFFSUIT)) return kConnectors<Qualifier::OFFSUIT>;
  if (both(connector, Qualifier::ALL)) return kConnectors<Qualifier::ALL>;
  if (both(ace_x, Qualifier::SUITED)) return kAceX<Qualifier::SUITED>;
  if (both(ace_x, Qualifier::OFFSUIT)) return kAceX<Qualifier::OFFSUIT>;
  if (both(ace_x, Qualifier::ALL)) return kAceX<Qualifier::ALL>;
  return {};
}

}  // namespace quorbind::dash_ladders
