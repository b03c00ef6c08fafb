#pragma once
// HUP_CACHE: every heads-up preflop matchup of two disjoint two-card hands, keyed by the pair
// (greater hand's mask, lesser hand's mask) by the Two order, valued by the boards each side wins
// and the split boards over all 1,712,304 five-card boards.
//
// The embedded table is decoded by the first lookup of the process, whichever thread makes it;
// concurrent first callers wait for that one decoding, and import never starts it. A decode
// error leaves the map empty for the rest of the process, so every lookup misses.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/gto/odds.hpp"
#include "card/bard.hpp"
#include "util/hash_keys.hpp"

namespace quorbind::hup_cache {

// One record of the embedded table.
struct HupRecord {
  std::uint64_t greater = 0;
  std::uint64_t lesser = 0;
  WinLoseDraw odds;
};

// The records of the table bytes in table order, or nothing when a varint is malformed or the
// bytes end early. Bytes after the last record are not read.
std::optional<std::vector<HupRecord>> decode_records(std::span<const std::uint8_t> bytes);

// A hash map over the records, reserved once for all of them, with hash keys of its own; a key
// that occurs twice keeps the later record. A lookup is one hash of the two masks and allocates
// nothing.
class HupMap {
 public:
  HupMap() = default;
  explicit HupMap(std::vector<HupRecord> records, HashKeys keys = next_hash_keys());

  // The full map of the bytes, or the empty map on a decode error.
  static HupMap decode(std::span<const std::uint8_t> bytes);

  std::optional<WinLoseDraw> find(std::uint64_t greater, std::uint64_t lesser) const;
  std::size_t size() const { return size_; }

 private:
  std::size_t slot_of(std::uint64_t greater, std::uint64_t lesser) const;

  std::vector<HupRecord> records_;
  // Per slot the record's position + 1, 0 for a free slot; a power of two above twice the size.
  std::vector<std::uint32_t> slots_;
  HashKeys keys_;
  std::size_t size_ = 0;
};

// The process-wide map, decoded from the embedded table on first use.
const HupMap& hup_map();

// The stored counts of the pair (wins of the greater hand, wins of the lesser hand, ties), or
// nothing: a pair given in the other order, a pair sharing a card, a mask without exactly two
// cards, or any pair after a decode error.
std::optional<WinLoseDraw> lookup_odds(Bard greater, Bard lesser);

}  // namespace quorbind::hup_cache
