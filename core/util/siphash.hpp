/*
 * Hashes a byte span with two 64-bit keys, usable at compile time. The keys seed four state words.
 * Each whole 8-byte little-endian word is compressed with one round, the tail is packed into a
 * last word, and three rounds finish the hash.
 */
#pragma once
// SipHash-1-3 (one compression round, three finalisation rounds) of a byte message under two
// 64-bit keys.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quorbind {

namespace siphash_detail {

struct State {
  std::uint64_t v0, v1, v2, v3;

  constexpr void round() {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }

  constexpr void compress(std::uint64_t word) {
    v3 ^= word;
    round();
    v0 ^= word;
  }
};

constexpr std::uint64_t load_le(std::span<const std::uint8_t> bytes) {
  std::uint64_t word = 0;
  // With fewer than 8 bytes the high bytes stay zero: the span {1, 2, 3} gives 0x030201.
  for (std::size_t i = 0; i < bytes.size(); ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
  return word;
}

}  // namespace siphash_detail

constexpr std::uint64_t siphash13(std::uint64_t k0, std::uint64_t k1, std::span<const std::uint8_t> message) {
  siphash_detail::State s{k0 ^ 0x736f6d6570736575ull, k1 ^ 0x646f72616e646f6dull, k0 ^ 0x6c7967656e657261ull,
                          k1 ^ 0x7465646279746573ull};
  std::size_t whole = message.size() / 8 * 8;
  for (std::size_t i = 0; i < whole; i += 8) s.compress(siphash_detail::load_le(message.subspan(i, 8)));
  // The top byte holds the length modulo 256 and the low bytes hold the 0..7 leftover bytes. For
  // 11 bytes, 8 are compressed above, and last is (11 << 56) with bytes 8..10 below it.
  std::uint64_t last = (std::uint64_t{message.size()} << 56) | siphash_detail::load_le(message.subspan(whole));
  s.compress(last);
  s.v2 ^= 0xff;
  for (int i = 0; i < 3; ++i) s.round();
  // The four state words fold into the 64-bit result.
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace quorbind
