// Hash keys: fresh for every set, shared seed within a thread, independent across threads.

#include "util/hash_keys.hpp"

#include <thread>

#include "check.hpp"

int main() {
  using quorbind::HashKeys;
  HashKeys first = quorbind::next_hash_keys();
  HashKeys second = quorbind::next_hash_keys();
  CHECK(!(first == second));
  CHECK(second.k0 == first.k0 + 1 && second.k1 == first.k1);

  HashKeys other_thread;
  std::thread([&] { other_thread = quorbind::next_hash_keys(); }).join();
  CHECK(other_thread.k1 != first.k1);
  return quorbind::testing::finish();
}
