/*
 * Hashes a Kuhn history or info set by writing it as 64-bit little-endian words and running
 * siphash13 over the bytes. The unsigned result is reinterpreted as signed.
 */
#include "games/kuhn/content_hash.hpp"

#include <vector>

#include "util/siphash.hpp"

namespace quorbind {
namespace {

void put_word(std::vector<std::uint8_t>& bytes, std::uint64_t word) {
  // Least significant byte first, so the bytes do not depend on the host's byte order.
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

void put_history(std::vector<std::uint8_t>& bytes, const KuhnHistory& history) {
  // The length word comes first and each action takes one word, so each byte stream stands for
  // exactly one history.
  put_word(bytes, history.len());
  for (KuhnAction action : history.actions()) put_word(bytes, kuhn_action_value(action));
}

std::int64_t signed_siphash(const std::vector<std::uint8_t>& bytes) {
  return static_cast<std::int64_t>(siphash13(0, 0, bytes));
}

}  // namespace

std::int64_t content_hash(const KuhnHistory& history) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(8 * (history.len() + 1));
  put_history(bytes, history);
  return signed_siphash(bytes);
}

std::int64_t content_hash(const KuhnInfoSet& info_set) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(8 * (info_set.history.len() + 2));
  // The card word comes first, then the history. The reserve counts it, the length word and one
  // word per action.
  put_word(bytes, kuhn_card_value(info_set.card));
  put_history(bytes, info_set.history);
  return signed_siphash(bytes);
}

}  // namespace quorbind
