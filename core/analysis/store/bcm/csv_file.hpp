#pragma once
// CsvFile: a CSV output file that appears at its path only when it is complete. Rows go through
// a large buffer into the target's temporary file "{name}.tmp" beside it; commit() renames that
// file over the target. A failed or interrupted write, or a writer dropped before commit(),
// removes the temporary file, so an existing file at the target stays as it was; a run killed
// outright leaves it behind, and the next write to the same target takes it over. Where no file
// can be made beside the target (a directory the caller may not write), the target is written in
// place, and so are devices, pipes and a link to a file not there yet. Writing out the buffer
// polls for an interrupt and throws Interrupted when the caller asked to stop.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorbind {

// Why the file could not be written: the system's description of the error and its number, as
// "No such file or directory (os error 2)", or the reason a path was refused.
struct CsvError {
  std::string message;

  static CsvError from_errno(int code);
};

class CsvFile {
 public:
  static constexpr std::size_t kBufferSize = std::size_t{1} << 20;
  // The most any one reservation may ask for.
  static constexpr std::size_t kMaxRecord = 4096;

  // Checks that the target can be written and opens the file to write; on failure error() holds
  // the reason and nothing has been created. Another writer of the same target at the same time
  // takes a temporary name of its own.
  explicit CsvFile(std::string path);
  CsvFile(const CsvFile&) = delete;
  CsvFile& operator=(const CsvFile&) = delete;
  ~CsvFile();

  bool ok() const { return !error_.has_value(); }
  const std::optional<CsvError>& error() const { return error_; }

  // At least n (at most kMaxRecord) free bytes at the returned position; the buffer is written out
  // first when it lacks room. Call advance_to with the end of what was put there.
  char* reserve(std::size_t n) {
    if (kBufferSize - used_ < n) flush();
    return buffer_.get() + used_;
  }
  void advance_to(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }
  void write(std::string_view text);
  // Writes out the buffer and then the text straight to the file, without polling for an
  // interrupt, so that a worker of the pool may write while others compute.
  void write_through(std::string_view text);

  // Writes out the buffer, closes the file and renames it over the target. Returns the first
  // error of the whole write, if any; then the temporary file is gone and the target untouched.
  std::optional<CsvError> commit();

 private:
  void flush();
  void write_out(const char* data, std::size_t size);
  void fail(int code);
  void discard();

  std::string path_;
  std::string temp_path_;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::optional<CsvError> error_;
};

namespace csv_detail {
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();
inline constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t p = 1;
  for (auto& entry : powers) {
    entry = p;
    p *= 10;
  }
  return powers;
}();
}  // namespace csv_detail

// The number of decimal digits of v (1 for 0).
constexpr int decimal_digits(std::uint64_t v) {
  int guess = ((64 - std::countl_zero(v | 1)) * 1233) >> 12;  // log10 from log2, low by at most 1
  return guess + ((v | 1) >= csv_detail::kPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// Writes v (below 10^8) in decimal at out and returns the end.
inline char* write_small_decimal(char* out, std::uint32_t v) {
  char* end = out + decimal_digits(v);
  char* p = end;
  while (v >= 100) {
    const std::uint32_t pair = v % 100 * 2;
    v /= 100;
    p -= 2;
    p[0] = csv_detail::kDigitPairs[pair];
    p[1] = csv_detail::kDigitPairs[pair + 1];
  }
  if (v >= 10) {
    p[-2] = csv_detail::kDigitPairs[v * 2];
    p[-1] = csv_detail::kDigitPairs[v * 2 + 1];
  } else {
    p[-1] = static_cast<char>('0' + v);
  }
  return end;
}

// Writes v (below 10^8) as exactly eight digits, leading zeros included, at out. The quotients
// by 10,000 and by 100 are multiplications and shifts that are exact in this range.
inline void write_eight_digits(char* out, std::uint32_t v) {
  const auto high = static_cast<std::uint32_t>((std::uint64_t{v} * 109951163) >> 40);
  const std::uint32_t halves[2] = {high, v - high * 10000};
  for (std::uint32_t half : halves) {
    const std::uint32_t hundreds = (half * 5243) >> 19;
    std::memcpy(out, &csv_detail::kDigitPairs[2 * hundreds], 2);
    std::memcpy(out + 2, &csv_detail::kDigitPairs[2 * (half - hundreds * 100)], 2);
    out += 4;
  }
}

// Writes v in decimal at out and returns the end; out needs room for 20 characters. Numbers of
// more than eight digits are cut into pieces of eight, so the work is in 32-bit arithmetic.
inline char* write_decimal(char* out, std::uint64_t v) {
  constexpr std::uint32_t kPiece = 100000000;
  if (v < kPiece) return write_small_decimal(out, static_cast<std::uint32_t>(v));
  const std::uint64_t high = v / kPiece;
  out = write_decimal(out, high);
  write_eight_digits(out, static_cast<std::uint32_t>(v - high * kPiece));
  return out + 8;
}

}  // namespace quorbind
