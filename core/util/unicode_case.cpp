/*
 * Lowercases UTF-8 text. Pure ASCII takes a byte-wise path. Other text is decoded into units that
 * keep malformed bytes verbatim, and each unit is mapped through the single and multi code point
 * tables. Capital sigma takes its final or non-final form depending on its cased neighbours.
 */
#include "util/unicode_case.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "util/unicode_case_tables.hpp"
#include "util/utf8.hpp"

namespace quorbind::unicode {

namespace {

namespace tables = unicode_case_tables;

constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char32_t kSmallSigma = 0x03C3;
constexpr char32_t kFinalSigma = 0x03C2;

// One decoded unit of the text: a code point, or a malformed byte kept as it is.
struct Unit {
  char32_t code;
  bool malformed;
};

// The ranges must be sorted by first and disjoint. upper_bound finds the first range that starts
// after c, and c is inside the range before it unless it passes that range's last.
bool in_ranges(std::span<const tables::CodeRange> ranges, char32_t c) {
  auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                             [](char32_t value, const tables::CodeRange& r) { return value < r.first; });
  return it != ranges.begin() && c <= std::prev(it)->last;
}

// Malformed bytes are neither ignorable nor cased, so they end the search for a cased neighbour.
bool is_case_ignorable(const Unit& u) { return !u.malformed && in_ranges(tables::kCaseIgnorable, u.code); }
bool is_cased(const Unit& u) { return !u.malformed && in_ranges(tables::kCasedNotIgnorable, u.code); }

// Whether, skipping case-ignorable units, the first unit met is cased.
template <class It>
bool cased_after_ignorables(It first, It last) {
  It it = std::find_if_not(first, last, is_case_ignorable);
  return it != last && is_cased(*it);
}

void append_lowercase(std::string& out, char32_t c) {
  auto single = std::lower_bound(std::begin(tables::kSingleLower), std::end(tables::kSingleLower), c,
                                 [](const tables::SingleLower& m, char32_t value) { return m.from < value; });
  // The binary search needs kSingleLower sorted by from. A hit maps to exactly one code point.
  if (single != std::end(tables::kSingleLower) && single->from == c) {
    utf8::append(out, single->to);
    return;
  }
  for (const tables::MultiLower& m : tables::kMultiLower) {
    if (m.from != c) continue;
    // Zero entries pad mappings shorter than the array and are not written.
    for (char32_t part : m.to)
      if (part != 0) utf8::append(out, part);
    return;
  }
  // A code point with no mapping is kept as it is.
  utf8::append(out, c);
}

std::string ascii_lowercase(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

}  // namespace

std::string to_lowercase(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
    return ascii_lowercase(text);

  std::vector<Unit> units;
  units.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t here = pos;
    char32_t c = utf8::next(text, pos);
    if (c == utf8::kInvalid)
      units.push_back({static_cast<unsigned char>(text[here]), true});
    else
      units.push_back({c, false});
  }

  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Unit& u = units[i];
    if (u.malformed) {
      out += static_cast<char>(u.code);
    } else if (u.code == kCapitalSigma) {
      bool word_final =
          cased_after_ignorables(units.rbegin() + static_cast<std::ptrdiff_t>(units.size() - i), units.rend()) &&
          !cased_after_ignorables(units.begin() + static_cast<std::ptrdiff_t>(i + 1), units.end());
      utf8::append(out, word_final ? kFinalSigma : kSmallSigma);
    } else {
      append_lowercase(out, u.code);
    }
  }
  return out;
}

}  // namespace quorbind::unicode
