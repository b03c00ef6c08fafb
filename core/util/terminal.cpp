/*
 * Draws a random face from the winner or loser table.
 */
#include "util/terminal.hpp"

#include <cstddef>

#include "util/thread_rng.hpp"

namespace quorbind::terminal {
namespace {

template <std::size_t N>
char32_t draw(const std::array<char32_t, N>& faces) {
  // The bound N - 1 is inclusive, so every index 0..N-1 can come up.
  return faces[random_up_to(N - 1)];
}

}  // namespace

char32_t random_winner_face() { return draw(kWinnerFaces); }
char32_t random_loser_face() { return draw(kLoserFaces); }

}  // namespace quorbind::terminal
