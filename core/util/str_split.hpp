#pragma once
// Cutting texts into pieces, as the hand-log reader needs it.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorbind::util {

// Calls fn(piece) for every piece of the text cut at each occurrence of the separator, in order,
// every piece kept: "a||b" gives three pieces, the middle one empty; a trailing separator gives a
// trailing empty piece; the empty text gives one empty piece. The pieces view the text.
template <class Fn>
void for_each_piece(std::string_view text, char separator, Fn&& fn) {
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    fn(text.substr(start, at - start));
    start = at + 1;
  }
  fn(text.substr(start));
}

// The text with one space inserted before every character at an even position other than 0,
// positions counted in characters (UTF-8 code points), not bytes: "3c9s6d" gives "3c 9s 6d".
std::string str_len_splitter(std::string_view text);

}  // namespace quorbind::util
