/*
 * Inserts a space before every second UTF-8 code point.
 */
#include "util/str_split.hpp"

#include "util/utf8.hpp"

namespace quorbind::util {

std::string str_len_splitter(std::string_view text) {
  std::string out;
  // There is at most one space per two characters, so half the size again is enough.
  out.reserve(text.size() + text.size() / 2);
  std::size_t pos = 0;
  for (std::size_t position = 0; pos < text.size(); ++position) {
    std::size_t start = pos;
    utf8::next(text, pos);
    if (position != 0 && position % 2 == 0) out += ' ';
    out.append(text, start, pos - start);
  }
  return out;
}

}  // namespace quorbind::util
