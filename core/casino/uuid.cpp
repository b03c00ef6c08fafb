/*
 * Draws 16 bytes from the operating system and sets the version and variant bits to make a random
 * UUID. It also writes any UUID as lower-case hyphenated hex. new_v4 fills its bytes through
 * fill_from_os, which reads getrandom and takes any shortfall from /dev/urandom. to_string sizes a
 * string and hands it to append_to.
 */
#include "casino/uuid.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <stdexcept>

namespace quorbind {

namespace {

// Fills the buffer from getrandom(2), or from /dev/urandom where that call is unavailable.
void fill_from_os(std::uint8_t* buf, std::size_t len) {
  std::size_t got = 0;
  while (got < len) {
    ssize_t n = getrandom(buf + got, len - got, 0);
    if (n < 0 && errno == EINTR) continue;
    // An interrupted call is retried. Any other failure, or a zero return, ends the loop and
    // leaves the rest to the file.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got == len) return;
  if (std::FILE* f = std::fopen("/dev/urandom", "rb")) {
    // Reads from where getrandom stopped, so the bytes a partial first read gave are kept.
    got += std::fread(buf + got, 1, len - got, f);
    std::fclose(f);
  }
  if (got != len) throw std::runtime_error("no operating system random source for a UUID");
}

}  // namespace

Uuid Uuid::new_v4() {
  Uuid id;
  fill_from_os(id.bytes.data(), id.bytes.size());
  id.bytes[6] = static_cast<std::uint8_t>((id.bytes[6] & 0x0F) | 0x40);  // version 4
  id.bytes[8] = static_cast<std::uint8_t>((id.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return id;
}

void Uuid::append_to(std::string& out) const {
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 split the 16 bytes into 4, 2, 2, 2 and 6, that is
    // 8-4-4-4-12 hex digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0x0F];
  }
}

std::string Uuid::to_string() const {
  std::string out;
  // 32 hex digits plus 4 hyphens.
  out.reserve(36);
  append_to(out);
  return out;
}

}  // namespace quorbind
