#include "analysis/store/embedded/hup_cache.hpp"

#include <bit>

#include "analysis/store/embedded/hup_bytes.hpp"
#include "analysis/store/embedded/varint.hpp"

namespace quorbind::hup_cache {

namespace {

constexpr std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDu;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53u;
  x ^= x >> 33;
  return x;
}

}  // namespace

std::optional<std::vector<HupRecord>> decode_records(std::span<const std::uint8_t> bytes) {
  std::size_t pos = 0;
  const std::optional<std::uint64_t> count = varint::read(bytes, pos);
  if (!count) return std::nullopt;
  // Every record takes at least five bytes, so a larger count cannot be read in full.
  if (*count > (bytes.size() - pos) / 5) return std::nullopt;
  std::vector<HupRecord> records;
  records.reserve(*count);
  for (std::uint64_t i = 0; i < *count; ++i) {
    std::uint64_t fields[5];
    for (std::uint64_t& field : fields) {
      const std::optional<std::uint64_t> value = varint::read(bytes, pos);
      if (!value) return std::nullopt;
      field = *value;
    }
    records.push_back(HupRecord{fields[0], fields[1], WinLoseDraw{fields[2], fields[3], fields[4]}});
  }
  return records;
}

HupMap::HupMap(std::vector<HupRecord> records, HashKeys keys)
    : records_(std::move(records)), slots_(std::bit_ceil(2 * records_.size() + 2)), keys_(keys) {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    std::uint32_t& slot = slots_[slot_of(records_[i].greater, records_[i].lesser)];
    if (slot == 0) ++size_;
    slot = static_cast<std::uint32_t>(i + 1);
  }
}

HupMap HupMap::decode(std::span<const std::uint8_t> bytes) {
  std::optional<std::vector<HupRecord>> records = decode_records(bytes);
  if (!records) return HupMap{};
  return HupMap{std::move(*records)};
}

// The slot holding the key, or the free slot where it would go (linear probing).
std::size_t HupMap::slot_of(std::uint64_t greater, std::uint64_t lesser) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = mix(mix(greater ^ keys_.k0) + (lesser ^ keys_.k1)) & mask;
  for (;;) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0) return slot;
    const HupRecord& record = records_[entry - 1];
    if (record.greater == greater && record.lesser == lesser) return slot;
    slot = (slot + 1) & mask;
  }
}

std::optional<WinLoseDraw> HupMap::find(std::uint64_t greater, std::uint64_t lesser) const {
  if (size_ == 0) return std::nullopt;
  const std::uint32_t entry = slots_[slot_of(greater, lesser)];
  if (entry == 0) return std::nullopt;
  return records_[entry - 1].odds;
}

// Decoding runs under the once-only initialisation of a function-local static; an allocation
// failure inside it ends the process rather than leaving a half-built map.
const HupMap& hup_map() {
  static const HupMap map = []() noexcept { return HupMap::decode(hup_cache_bytes()); }();
  return map;
}

std::optional<WinLoseDraw> lookup_odds(Bard greater, Bard lesser) { return hup_map().find(greater.bits, lesser.bits); }

}  // namespace quorbind::hup_cache
