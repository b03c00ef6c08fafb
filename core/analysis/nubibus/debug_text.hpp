#pragma once
// The debug text forms of the hand-log record: strings in double quotes with escapes, lists in
// brackets.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorbind::nubibus {

// The text between double quotes: a backslash before '"' and '\', the escapes \t \r \n \0, and
// \u{hex} (lower-case hex digits) for every other code point that is not printable (control,
// format, surrogate, private-use, unassigned and separator characters other than the space) or is
// a combining mark. A byte that is not part of valid UTF-8 is written as U+FFFD, so the result is
// always valid UTF-8.
void append_debug_str(std::string& out, std::string_view text);

// "[" + the elements' debug texts joined by ", " + "]": integers in decimal, strings quoted as
// above.
void append_debug_list(std::string& out, const std::vector<std::string>& items);
void append_debug_list(std::string& out, const std::vector<std::int64_t>& items);

}  // namespace quorbind::nubibus
