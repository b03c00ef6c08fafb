#pragma once
// The generator of the heads-up preflop table: for every unordered pair of two-card hands that
// share no card, the boards each hand wins and the boards they split, over all C(48, 5) boards.
//
// The 812,175 pairs fall into far fewer classes under the 24 permutations of the suits, and every
// pair of a class has the counts of its representative, seen from the matching side. So only the
// representatives are enumerated, on every worker of the pool, and each pair then takes its
// class's counts.

#include <cstdint>
#include <vector>

namespace quorbind::tools {

// The table's bytes: the record count, then per pair (greater hand first by the Two order) the
// two hands' card masks, the greater hand's wins, the lesser hand's wins and the ties, every
// number an unsigned LEB128 varint. Records run by the greater hand's position in the list of
// all hands from the greatest down, then by the lesser hand's position.
std::vector<std::uint8_t> generate_hup_table();

}  // namespace quorbind::tools
