/*
 * Decodes, validates and encodes UTF-8 one code point at a time, and trims Unicode white space.
 * next is the lenient reader that trim builds on: on a malformed byte it yields kInvalid and still
 * moves forward, so a scan always ends. is_valid is the strict check, with its own byte-range
 * tests and an eight-byte ASCII fast path.
 */
#include "util/utf8.hpp"

#include <cstring>

namespace quorbind::utf8 {

// A lead byte of 0x80–0xBF or above 0xF4, a sequence cut off by the end of the text, or a later
// byte not of the form 10xxxxxx each yields kInvalid with pos moved by one byte, so the caller
// resumes at the next byte.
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
  // Keeps the lead's payload bits, masked by 0x1F, 0x0F or 0x07 for one to three extra bytes; C3
  // A9 gives (0x03 << 6) | 0x29 = 0xE9.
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

bool is_valid(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    // Eight ASCII bytes at a time, the common case.
    std::uint64_t chunk;
    if (size - i >= sizeof(chunk)) {
      std::memcpy(&chunk, bytes + i, sizeof(chunk));
      if ((chunk & 0x8080808080808080u) == 0) {
        i += sizeof(chunk);
        continue;
      }
    }
    unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The allowed range of the second byte depends on the lead byte (overlongs, surrogates,
    // values above U+10FFFF); the later bytes are plain continuation bytes.
    std::size_t extra;
    unsigned char low = 0x80, high = 0xBF;
    // Leads C0 and C1 could only encode overlong ASCII, so they fall through to the rejection
    // below.
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // Fewer than extra bytes left after the lead means a cut sequence.
    if (size - i <= extra) return false;
    if (bytes[i + 1] < low || bytes[i + 1] > high) return false;
    for (std::size_t k = 2; k <= extra; ++k)
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string_view trim(std::string_view text) {
  std::size_t pos = 0, begin = text.size(), end = 0;
  // begin stays text.size() until the first non-white character; end is the position just past the
  // latest one, so trailing white space is left out. Malformed bytes count as non-white, and empty
  // or all-white text gives an empty view.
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
