#pragma once
// Decimal text of an unsigned count, appended without a temporary string.

#include <charconv>
#include <cstdint>
#include <string>

namespace quorbind {

inline void append_decimal(std::string& out, std::uint64_t value) {
  char buf[20];
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  out.append(buf, end);
}

}  // namespace quorbind
