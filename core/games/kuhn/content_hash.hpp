#pragma once
// Content hashes of Kuhn histories and info sets, the same in every process: SipHash-1-3 with
// zero keys over 64-bit little-endian words, read as a signed integer.
//   history:  its length, then each action's value
//   info set: the card's value, then the history's words

#include <cstdint>

#include "games/kuhn/history.hpp"
#include "games/kuhn/info_set.hpp"

namespace quorbind {

std::int64_t content_hash(const KuhnHistory& history);
std::int64_t content_hash(const KuhnInfoSet& info_set);

}  // namespace quorbind
