#pragma once
// Cutting texts into pieces, as the hand-log reader needs it.

#include <string>
#include <string_view>
#include <vector>

namespace quorbind::util {

// The text cut at every occurrence of the separator, every piece kept: "a||b" gives three pieces,
// the middle one empty; a trailing separator gives a trailing empty piece; the empty text gives
// one empty piece. The pieces view the text.
std::vector<std::string_view> str_splitter(std::string_view text, char separator);

// The text with one space inserted before every character at an even position other than 0,
// positions counted in characters (UTF-8 code points), not bytes: "3c9s6d" gives "3c 9s 6d".
std::string str_len_splitter(std::string_view text);

}  // namespace quorbind::util
