/*
 * Seeds one key pair per thread, then returns it and bumps k0 on each call.
 */
#include "util/hash_keys.hpp"

#include "util/thread_rng.hpp"

namespace quorbind {

HashKeys next_hash_keys() {
  thread_local HashKeys keys{thread_rng()(), thread_rng()()};
  HashKeys current = keys;
  ++keys.k0;
  return current;
}

}  // namespace quorbind
