#pragma once
// The checks of the C++ test programs: each counts a pass or prints the failing line, and
// finish() prints "N passed, M failed" and gives the exit code.

#include <cstdio>
#include <string>
#include <type_traits>

namespace quorbind::testing {

inline int passed = 0;
inline int failed = 0;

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
    std::printf("FAILED line %d: got \"%s\", want \"%s\"\n", line, got.c_str(), want.c_str());
  }
}

template <class T>
void check_equal(const T& got, const T& want, const char* what, int line) {
  if (got == want) {
    ++passed;
    return;
  }
  ++failed;
  if constexpr (std::is_convertible_v<T, std::string>)
    std::printf("FAILED line %d: %s: got \"%s\", want \"%s\"\n", line, what, std::string(got).c_str(),
                std::string(want).c_str());
  else
    std::printf("FAILED line %d: %s: got %lld, want %lld\n", line, what, static_cast<long long>(got),
                static_cast<long long>(want));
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
