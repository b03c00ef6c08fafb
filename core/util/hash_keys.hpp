#pragma once
// Keys for hashed sets and maps: drawn from the operating system once per thread, then varied for
// every new set, so two sets (even of equal content) may iterate in different orders.

#include <cstdint>

namespace quorbind {

struct HashKeys {
  std::uint64_t k0 = 0;
  std::uint64_t k1 = 0;

  friend bool operator==(const HashKeys&, const HashKeys&) = default;
};

// The next keys of the calling thread's sequence.
HashKeys next_hash_keys();

}  // namespace quorbind
