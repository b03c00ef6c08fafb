#pragma once
// Minimal UTF-8 reading: whole code points and the Unicode White_Space property.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorbind::utf8 {

inline constexpr char32_t kInvalid = 0xFFFFFFFFu;

// Decodes the code point starting at text[pos] and advances pos past it. A malformed
// sequence yields kInvalid and advances one byte.
char32_t next(std::string_view text, std::size_t& pos);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequence.
bool is_valid(std::string_view text);

// Appends the UTF-8 encoding of a Unicode scalar value.
void append(std::string& out, char32_t c);

// Unicode White_Space: the separators that text trimming and splitting honour.
constexpr bool is_whitespace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The text without leading and trailing Unicode white space.
std::string_view trim(std::string_view text);

// Calls fn(token) for every maximal run of non-white-space characters, in order; stops early
// and returns false when fn returns false.
template <class Fn>
bool for_each_token(std::string_view text, Fn&& fn) {
  std::size_t pos = 0, start = 0;
  bool in_token = false;
  while (pos < text.size()) {
    std::size_t here = pos;
    char32_t c = next(text, pos);
    if (is_whitespace(c)) {
      if (in_token && !fn(text.substr(start, here - start))) return false;
      in_token = false;
    } else if (!in_token) {
      in_token = true;
      start = here;
    }
  }
  return !in_token || fn(text.substr(start));
}

}  // namespace quorbind::utf8
