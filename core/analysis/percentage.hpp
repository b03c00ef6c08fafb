#pragma once
// A count out of a total, as a percentage.

#include <cstdint>

namespace quorbind {

struct Percentage {
  std::uint64_t number = 0;
  std::uint64_t total = 0;

  // number * 100 / total in single precision; 0 when the total is 0.
  float calculate() const {
    return total == 0 ? 0.0f : static_cast<float>(number) * 100.0f / static_cast<float>(total);
  }

  friend constexpr bool operator==(const Percentage&, const Percentage&) = default;
};

}  // namespace quorbind
