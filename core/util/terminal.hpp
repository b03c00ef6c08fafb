#pragma once
// The decorations of hand results written as text: a face for each winner and each loser, drawn
// at random from fixed tables.

#include <array>

namespace quorbind::terminal {

// The winners' faces; two occur twice, so a draw favours them.
inline constexpr std::array<char32_t, 19> kWinnerFaces = {
    0x1F600, 0x1F603, 0x1F604, 0x1F601, 0x1F60A, 0x1F642, 0x1F607, 0x1F917, 0x1F929, 0x1F973,
    0x1F389, 0x1F970, 0x1F60D, 0x1F929, 0x1F911, 0x1F920, 0x1F973, 0x1F608, 0x1F63A,
};

// The losers' faces; two occur twice.
inline constexpr std::array<char32_t, 25> kLoserFaces = {
    0x1F643, 0x1F92A, 0x1F622, 0x1F62D, 0x1F61E, 0x1F614, 0x1F61F, 0x1F615, 0x1F914, 0x1F92E, 0x1F976, 0x1FAE8, 0x1F921,
    0x1F631, 0x1F62B, 0x1F616, 0x1FAE1, 0x1F47F, 0x1F978, 0x1F4A9, 0x1F615, 0x1F914, 0x1F92C, 0x1F63F, 0x1F640,
};

// One entry of each table, drawn uniformly with the calling thread's generator.
char32_t random_winner_face();
char32_t random_loser_face();

}  // namespace quorbind::terminal
