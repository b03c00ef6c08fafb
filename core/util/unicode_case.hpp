#pragma once
// Unicode lowercasing of UTF-8 text: the full default lowercase mapping of the whole string,
// where one character may become several and a capital sigma at the end of a word becomes the
// final sigma.

#include <string>
#include <string_view>

namespace quorbind::unicode {

// The lowercase of the text; malformed UTF-8 bytes are copied unchanged.
std::string to_lowercase(std::string_view text);

}  // namespace quorbind::unicode
