#include "analysis/nubibus/debug_text.hpp"

#include <algorithm>
#include <charconv>

#include "unicode_escapes.hpp"
#include "util/utf8.hpp"

namespace quorbind::nubibus {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void append_hex_escape(std::string& out, char32_t c) {
  char digits[8];
  auto end = std::to_chars(digits, digits + sizeof(digits), static_cast<std::uint32_t>(c), 16).ptr;
  out += "\\u{";
  out.append(digits, end);
  out += '}';
}

template <class T, class AppendItem>
void append_list(std::string& out, const std::vector<T>& items, AppendItem append_item) {
  out += '[';
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i != 0) out += ", ";
    append_item(out, items[i]);
  }
  out += ']';
}

// Whether the code point is written as \u{...}: the generated table, with ASCII decided inline.
bool is_escaped(char32_t c) {
  // Tab, CR, LF and NUL are never tested here, because the switch in append_debug_str handles them
  // first.
  if (c < 0x80) return c < 0x20 || c == 0x7F;
  // upper_bound gives the first range starting above c, so the range before it is the only one
  // that can hold c; this needs kEscapedRanges sorted by start.
  auto after = std::upper_bound(kEscapedRanges.begin(), kEscapedRanges.end(), c,
                                [](char32_t value, const auto& range) { return value < range.first; });
  return after != kEscapedRanges.begin() && c <= std::prev(after)->second;
}

}  // namespace

void append_debug_str(std::string& out, std::string_view text) {
  out += '"';
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t start = pos;
    char32_t c = utf8::next(text, pos);
    bool ascii = pos - start == 1 && c < 0x80;
    if (!ascii && !utf8::is_valid(text.substr(start, pos - start))) {
      utf8::append(out, kReplacement);
      // Resume one byte past the bad sequence's start, so each later byte is read again on its
      // own.
      pos = start + 1;
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        // continue moves on to the next code point, skipping the hex escape and the copy below.
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case 0:
        out += "\\0";
        continue;
      default:
        break;
    }
    if (is_escaped(c)) {
      append_hex_escape(out, c);
    } else {
      // Copies the original bytes rather than re-encoding c.
      out.append(text, start, pos - start);
    }
  }
  out += '"';
}

void append_debug_list(std::string& out, const std::vector<std::string>& items) {
  append_list(out, items, [](std::string& o, const std::string& item) { append_debug_str(o, item); });
}

void append_debug_list(std::string& out, const std::vector<std::int64_t>& items) {
  append_list(out, items, [](std::string& o, std::int64_t item) {
    char digits[24];
    o.append(digits, std::to_chars(digits, digits + sizeof(digits), item).ptr);
  });
}

}  // namespace quorbind::nubibus
