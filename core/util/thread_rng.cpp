/*
 * Gives each thread its own generator, seeded once from getrandom, with std::random_device as the
 * fallback.
 */
#include "util/thread_rng.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstddef>

namespace quorbind {
namespace {

ThreadRng seeded_from_os() {
  std::array<std::uint32_t, 16> seed{};
  auto* bytes = reinterpret_cast<unsigned char*>(seed.data());
  std::size_t filled = 0;
  while (filled < sizeof(seed)) {
    // A short read resumes where it stopped and EINTR retries. Any other failure refills the whole
    // seed from std::random_device.
    ssize_t got = getrandom(bytes + filled, sizeof(seed) - filled, 0);
    if (got > 0) {
      filled += static_cast<std::size_t>(got);
    } else if (errno != EINTR) {
      std::random_device device;
      for (std::uint32_t& word : seed) word = device();
      break;
    }
  }
  std::seed_seq sequence(seed.begin(), seed.end());
  return ThreadRng{sequence};
}

}  // namespace

ThreadRng& thread_rng() {
  thread_local ThreadRng rng = seeded_from_os();
  return rng;
}

std::uint64_t random_up_to(std::uint64_t bound) {
  // Both ends are inclusive: random_up_to(5) yields 0 through 5.
  return std::uniform_int_distribution<std::uint64_t>{0, bound}(thread_rng());
}

}  // namespace quorbind
