#include "util/utf8.hpp"

namespace quorbind::utf8 {

char32_t next(std::string_view text, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead > 0xF4 || pos + static_cast<std::size_t>(extra) >= text.size()) {
    ++pos;
    return kInvalid;
  }
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return kInvalid;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return cp;
}

std::string_view trim(std::string_view text) {
  std::size_t pos = 0, begin = text.size(), end = 0;
  while (pos < text.size()) {
    std::size_t here = pos;
    if (!is_whitespace(next(text, pos))) {
      if (begin == text.size()) begin = here;
      end = pos;
    }
  }
  return begin == text.size() ? std::string_view{} : text.substr(begin, end - begin);
}

}  // namespace quorbind::utf8
