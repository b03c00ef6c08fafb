#pragma once
// HUP_CACHE_BYTES: the heads-up preflop table as linked into the library, read-only and never
// copied. Its format (unsigned LEB128 varints: the record count, then five per record) is read
// by hup_cache; tools/hup_table writes it.

#include <cstdint>
#include <span>

namespace quorbind::hup_cache {

std::span<const std::uint8_t> hup_cache_bytes();

}  // namespace quorbind::hup_cache
