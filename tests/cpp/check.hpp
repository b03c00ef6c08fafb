#pragma once
// The checks of the C++ test programs: each counts a pass or prints the failing line, and
// finish() prints "N passed, M failed" and gives the exit code. Two texts that differ are shown
// whole when short; otherwise by an excerpt around their first difference, so that a failing
// check never prints a whole file.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quorbind::testing {

inline int passed = 0;
inline int failed = 0;

namespace detail {

// Texts of one line and at most this many bytes are shown whole.
inline constexpr std::size_t kWholeTextBytes = 200;
// Lines shown before and after the first differing line, and bytes shown of each line.
inline constexpr std::size_t kLinesAround = 2;
inline constexpr std::size_t kLineBytes = 120;

// The lines of a text, cut at each '\n'; a text ending in '\n' ends with an empty line.
inline std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  lines.push_back(text);
  return lines;
}

// At most kLineBytes of the line around byte `column`, cut between UTF-8 characters; "..." marks
// a cut.
inline std::string clip(std::string_view line, std::size_t column) {
  auto character_start = [&](std::size_t at) {
    while (at > 0 && at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) --at;
    return at;
  };
  const std::size_t begin = character_start(column > kLineBytes / 2 ? column - kLineBytes / 2 : 0);
  const std::size_t end = character_start(std::min(line.size(), begin + kLineBytes));
  return (begin > 0 ? "..." : "") + std::string(line.substr(begin, end - begin)) + (end < line.size() ? "..." : "");
}

// Prints how got differs from want, ending the line the caller has begun.
inline void print_difference(std::string_view got, std::string_view want) {
  const bool short_lines = got.size() <= kWholeTextBytes && want.size() <= kWholeTextBytes &&
                           got.find('\n') == std::string_view::npos && want.find('\n') == std::string_view::npos;
  if (short_lines) {
    std::printf("got \"%.*s\", want \"%.*s\"\n", static_cast<int>(got.size()), got.data(),
                static_cast<int>(want.size()), want.data());
    return;
  }
  const std::vector<std::string_view> got_lines = lines_of(got), want_lines = lines_of(want);
  std::size_t line = 0;
  while (line < got_lines.size() && line < want_lines.size() && got_lines[line] == want_lines[line]) ++line;
  std::size_t column = 0;
  if (line < got_lines.size() && line < want_lines.size())
    while (column < got_lines[line].size() && column < want_lines[line].size() &&
           got_lines[line][column] == want_lines[line][column])
      ++column;
  std::printf("texts differ at line %zu, byte %zu (got %zu lines, want %zu):\n", line + 1, column + 1, got_lines.size(),
              want_lines.size());
  const std::size_t first = line > kLinesAround ? line - kLinesAround : 0;
  for (const auto& [name, lines] : {std::pair{"got", &got_lines}, std::pair{"want", &want_lines}}) {
    for (std::size_t i = first; i < std::min(lines->size(), line + kLinesAround + 1); ++i)
      std::printf("  %-4s %6zu| %s\n", name, i + 1, clip((*lines)[i], i == line ? column : 0).c_str());
    if (line >= lines->size()) std::printf("  %-4s %6zu| (no such line)\n", name, line + 1);
  }
}

}  // namespace detail

inline void check(bool ok, const char* what, int line) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAILED line %d: %s\n", line, what);
  }
}

inline void check_text(const std::string& got, const std::string& want, int line) {
  if (got == want) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAILED line %d: ", line);
    detail::print_difference(got, want);
  }
}

template <class T>
void check_equal(const T& got, const T& want, const char* what, int line) {
  if (got == want) {
    ++passed;
    return;
  }
  ++failed;
  std::printf("FAILED line %d: %s: ", line, what);
  if constexpr (std::is_convertible_v<T, std::string_view>)
    detail::print_difference(got, want);
  else
    std::printf("got %lld, want %lld\n", static_cast<long long>(got), static_cast<long long>(want));
}

inline int finish() {
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace quorbind::testing

#define CHECK(expr) ::quorbind::testing::check((expr), #expr, __LINE__)
#define CHECK_TEXT(got, want) ::quorbind::testing::check_text((got), (want), __LINE__)
#define CHECK_EQ(got, want) \
  ::quorbind::testing::check_equal<std::decay_t<decltype(want)>>((got), (want), #got, __LINE__)
