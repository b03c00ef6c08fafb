#pragma once
// CfrVariant: the weighting scheme of the river solver's regret minimisation, and the discount
// factors and weight it gives one iteration.

#include <cmath>
#include <cstdint>

namespace quorbind {

struct CfrVariant {
  enum class Kind : std::uint8_t { Plain, Linear, Discounted };
  Kind kind = Kind::Plain;
  double regret_exponent = 0.0;    // Discounted only
  double strategy_exponent = 0.0;  // Discounted only

  static constexpr CfrVariant plain() { return {Kind::Plain}; }
  static constexpr CfrVariant linear() { return {Kind::Linear}; }
  static constexpr CfrVariant discounted(double regret_exponent, double strategy_exponent) {
    return {Kind::Discounted, regret_exponent, strategy_exponent};
  }

  friend constexpr bool operator==(const CfrVariant&, const CfrVariant&) = default;
};

// What iteration t (counting from 1) does to the accumulated tables before it runs, and the
// weight of its own strategy contributions.
struct IterationWeights {
  double regret_factor = 1.0;
  double strategy_factor = 1.0;
  double weight = 1.0;
};

// Plain: 1, 1, 1. Linear: 1, 1, t. Discounted: t^a / (t^a + 1), t^b / (t^b + 1), 1, the powers
// in double precision.
inline IterationWeights iteration_weights(const CfrVariant& variant, std::uint64_t t) {
  const auto at = static_cast<double>(t);
  switch (variant.kind) {
    case CfrVariant::Kind::Plain:
      return {};
    case CfrVariant::Kind::Linear:
      return {1.0, 1.0, at};
    case CfrVariant::Kind::Discounted: {
      const double regret_power = std::pow(at, variant.regret_exponent);
      const double strategy_power = std::pow(at, variant.strategy_exponent);
      return {regret_power / (regret_power + 1.0), strategy_power / (strategy_power + 1.0), 1.0};
    }
  }
  return {};
}

}  // namespace quorbind
