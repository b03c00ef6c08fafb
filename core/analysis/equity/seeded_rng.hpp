#pragma once
// The seeded generator of the equity engine's Monte Carlo trials: xoshiro256++ with its state
// filled by SplitMix64, and the uniform index draw built on its 32-bit values. Trial results
// depend on this exact sequence.

#include <bit>
#include <cstdint>

namespace quorbind::equity {

// SplitMix64: each step adds the golden-ratio increment to the state and mixes the new state.
class SplitMix64 {
 public:
  constexpr explicit SplitMix64(std::uint64_t state) : state_(state) {}

  constexpr std::uint64_t next() {
    state_ += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_;
};

class Xoshiro256pp {
 public:
  constexpr Xoshiro256pp(std::uint64_t s0, std::uint64_t s1, std::uint64_t s2, std::uint64_t s3) : s_{s0, s1, s2, s3} {}

  // The state words are the first four outputs of SplitMix64 from the seed.
  static constexpr Xoshiro256pp seeded(std::uint64_t seed) {
    SplitMix64 fill(seed);
    const std::uint64_t s0 = fill.next(), s1 = fill.next(), s2 = fill.next(), s3 = fill.next();
    return Xoshiro256pp{s0, s1, s2, s3};
  }
  // The generator of Monte Carlo trial i.
  static constexpr Xoshiro256pp for_trial(std::uint64_t seed, std::uint64_t trial) { return seeded(seed ^ trial); }

  constexpr std::uint64_t next_u64() {
    const std::uint64_t result = std::rotl(s_[0] + s_[3], 23) + s_[0];
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = std::rotl(s_[3], 45);
    return result;
  }
  // The upper half of one 64-bit output.
  constexpr std::uint32_t next_u32() { return static_cast<std::uint32_t>(next_u64() >> 32); }

  // A uniform index below n (1 <= n < 2^32) from one or two 32-bit values: the high half of
  // x * n, raised by one when the low half is close enough to 2^32 that a second value's high
  // half of y * n carries into it.
  constexpr std::uint32_t index_below(std::uint32_t n) {
    const std::uint64_t p = std::uint64_t{next_u32()} * n;
    std::uint32_t index = static_cast<std::uint32_t>(p >> 32);
    const std::uint64_t low = p & 0xFFFFFFFFu;
    if (low > (std::uint64_t{1} << 32) - n) {
      const std::uint64_t carry = (std::uint64_t{next_u32()} * n) >> 32;
      if (low + carry >= (std::uint64_t{1} << 32)) ++index;
    }
    return index;
  }

 private:
  std::uint64_t s_[4];
};

}  // namespace quorbind::equity
