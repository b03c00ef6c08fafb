#pragma once
// The trial generators of eight Monte Carlo trials side by side, one per vector lane: lane l
// produces exactly the outputs of Xoshiro256pp::for_trial(seed, first + l). Written with GCC
// vector extensions, so it compiles to whatever vectors the code is compiled for; the few
// operations that plain vector code cannot express well take the processor level as a tag and
// use AVX-512 instructions at that level.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "util/cpu_level.hpp"

// Lanes pass by value only to and from inline functions (the generator's steps always inlined),
// so GCC's note that such values cross calls differently with and without AVX-512 does not
// concern them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace quorbind::equity {

inline constexpr std::size_t kLanes = 8;

// Eight 64-bit words, one per lane. Comparisons give masks: all ones where true, zero where false.
__extension__ typedef std::uint64_t Lanes __attribute__((vector_size(8 * kLanes)));

// The AVX-512 forms carry the target of their level: they are inlined only into code compiled for
// it (cpu::Target<cpu::Avx512>).
#define QUORBIND_LANES_AVX512 gnu::target("avx512f,avx512dq")

// Whether any lane of the mask is set.
template <class Level>
[[gnu::always_inline]] inline bool any_lane(Lanes mask, Level) {
  std::uint64_t all = 0;
  for (std::size_t l = 0; l < kLanes; ++l) all |= mask[l];
  return all != 0;
}
[[QUORBIND_LANES_AVX512]] inline bool any_lane(Lanes mask, cpu::Avx512) {
  const auto words = reinterpret_cast<__m512i>(mask);
  return _mm512_test_epi64_mask(words, words) != 0;
}

// The products of the lanes' low 32-bit halves, in full.
template <class Level>
[[gnu::always_inline]] inline Lanes mul_low_halves(Lanes a, Lanes b, Level) {
  return (a & 0xFFFFFFFFu) * (b & 0xFFFFFFFFu);
}
[[QUORBIND_LANES_AVX512]] inline Lanes mul_low_halves(Lanes a, Lanes b, cpu::Avx512) {
  // The zero-masked form: the plain one leaves GCC 12 warning about its undefined source.
  return reinterpret_cast<Lanes>(
      _mm512_maskz_mul_epu32(0xFF, reinterpret_cast<__m512i>(a), reinterpret_cast<__m512i>(b)));
}

// table[index] in every lane.
template <class Level>
[[gnu::always_inline]] inline Lanes gather(const std::uint64_t* table, Lanes index, Level) {
  Lanes words;
  for (std::size_t l = 0; l < kLanes; ++l) words[l] = table[index[l]];
  return words;
}
[[QUORBIND_LANES_AVX512]] inline Lanes gather(const std::uint64_t* table, Lanes index, cpu::Avx512) {
  // The zero-masked form, as in mul_low_halves.
  return reinterpret_cast<Lanes>(
      _mm512_mask_i64gather_epi64(_mm512_setzero_si512(), 0xFF, reinterpret_cast<__m512i>(index), table, 8));
}

#undef QUORBIND_LANES_AVX512

// The mask as Lanes (the element type of a vector comparison is signed).
template <class Mask>
inline Lanes as_lanes(Mask mask) {
  return reinterpret_cast<Lanes>(mask);
}

class LaneRng {
 public:
  // The generators of trials first .. first + 7: xoshiro256++ seeded by SplitMix64 from
  // (seed XOR trial), as Xoshiro256pp::for_trial.
  static LaneRng for_trials(std::uint64_t seed, std::uint64_t first) {
    Lanes state = Lanes{0, 1, 2, 3, 4, 5, 6, 7} + first;
    state ^= seed;
    LaneRng rng;
    for (Lanes& word : rng.s_) {
      state += 0x9E3779B97F4A7C15u;
      Lanes z = state;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
      word = z ^ (z >> 31);
    }
    return rng;
  }

  // The next output of every lane.
  [[gnu::always_inline]] Lanes next() { return next(~Lanes{}); }

  // The next output of the lanes whose word in the mask `advance` is all ones; the other lanes
  // (all zeros) keep their state, their output computed but not consumed. Selected bitwise, which
  // every level of vector code does in one instruction a word.
  [[gnu::always_inline]] Lanes next(Lanes advance) {
    const Lanes result = rotl(s_[0] + s_[3], 23) + s_[0];
    const Lanes t = s_[1] << 17;
    Lanes s2 = s_[2] ^ s_[0];
    Lanes s3 = s_[3] ^ s_[1];
    const Lanes s1 = s_[1] ^ s2;
    const Lanes s0 = s_[0] ^ s3;
    s2 ^= t;
    s3 = rotl(s3, 45);
    s_[0] = (s0 & advance) | (s_[0] & ~advance);
    s_[1] = (s1 & advance) | (s_[1] & ~advance);
    s_[2] = (s2 & advance) | (s_[2] & ~advance);
    s_[3] = (s3 & advance) | (s_[3] & ~advance);
    return result;
  }

 private:
  [[gnu::always_inline]] static Lanes rotl(Lanes x, int k) { return (x << k) | (x >> (64 - k)); }

  Lanes s_[4];
};

}  // namespace quorbind::equity

#pragma GCC diagnostic pop
