#pragma once
// The calling thread's random generator, seeded from the operating system the first time the
// thread asks for it. Shuffles and random hash keys draw from it.

#include <cstdint>
#include <random>

namespace quorbind {

using ThreadRng = std::mt19937_64;

ThreadRng& thread_rng();

// Uniform in [0, bound], from the calling thread's generator.
std::uint64_t random_up_to(std::uint64_t bound);

}  // namespace quorbind
