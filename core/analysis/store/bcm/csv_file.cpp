#include "analysis/store/bcm/csv_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace quorbind {
namespace {

std::string os_description(int code) {
  char scratch[256];
  return strerror_r(code, scratch, sizeof scratch);
}

void append_decimal(std::string& out, std::uint64_t v) {
  char digits[20];
  out.append(digits, write_decimal(digits, v));
}

// A fresh name beside the target: its name, ".tmp", the process id and a per-process counter.
// The target's own name is shortened as needed, so that a target whose name is near the length
// limit still gets a temporary name within it.
std::string temp_name(const std::string& path) {
  static std::atomic<std::uint64_t> counter{0};
  std::string suffix = ".tmp";
  append_decimal(suffix, static_cast<std::uint64_t>(::getpid()));
  suffix += '-';
  append_decimal(suffix, counter.fetch_add(1, std::memory_order_relaxed));
  std::size_t slash = path.find_last_of('/');
  std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t name_room = NAME_MAX - suffix.size();
  std::string name = path.substr(0, name_start + std::min(path.size() - name_start, name_room));
  return name + suffix;
}

}  // namespace

CsvError CsvError::from_errno(int code) {
  std::string message = os_description(code);
  message += " (os error ";
  append_decimal(message, static_cast<std::uint64_t>(code));
  message += ')';
  return CsvError{std::move(message)};
}

CsvFile::CsvFile(std::string path) : path_(std::move(path)), buffer_(new char[kBufferSize]) {
  if (path_.empty()) {
    fail(ENOENT);
    return;
  }
  // The system would read the name only up to the NUL, and so write some other file.
  if (path_.find('\0') != std::string::npos) {
    error_ = CsvError{"file name contained an unexpected NUL byte"};
    return;
  }
  struct stat target{};
  if (::stat(path_.c_str(), &target) != 0) {
    if (errno != ENOENT) {
      fail(errno);
      return;
    }
  } else if (S_ISDIR(target.st_mode)) {
    fail(EISDIR);
    return;
  } else if (!S_ISREG(target.st_mode)) {
    // A device or pipe cannot be replaced by renaming; it is written in place.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) fail(errno);
    return;
  } else {
    // Refuse a file that cannot be written before any work is done; replace the file a link
    // points to rather than the link.
    int probe = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) {
      fail(errno);
      return;
    }
    ::close(probe);
    if (char* real = ::realpath(path_.c_str(), nullptr)) {
      path_ = real;
      std::free(real);
    }
  }
  do {
    temp_path_ = temp_name(path_);
    fd_ = ::open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd_ < 0 && errno == EEXIST);
  if (fd_ < 0) {
    int code = errno;
    temp_path_.clear();
    fail(code);
    return;
  }
  if (S_ISREG(target.st_mode)) ::fchmod(fd_, target.st_mode & 07777);
}

CsvFile::~CsvFile() { discard(); }

void CsvFile::write(std::string_view text) {
  while (!text.empty()) {
    std::size_t chunk = text.size() < kMaxRecord ? text.size() : kMaxRecord;
    char* out = reserve(chunk);
    std::memcpy(out, text.data(), chunk);
    advance_to(out + chunk);
    text.remove_prefix(chunk);
  }
}

void CsvFile::flush() {
  const char* data = buffer_.get();
  std::size_t left = used_;
  used_ = 0;
  while (left > 0 && fd_ >= 0) {
    ssize_t written = ::write(fd_, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      fail(errno);
      return;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

std::optional<CsvError> CsvFile::commit() {
  flush();
  if (fd_ >= 0) {
    int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) fail(errno);
  }
  if (ok() && !temp_path_.empty()) {
    if (::rename(temp_path_.c_str(), path_.c_str()) != 0) {
      fail(errno);
    } else {
      temp_path_.clear();
    }
  }
  discard();
  return error_;
}

void CsvFile::fail(int code) {
  if (!error_) error_ = CsvError::from_errno(code);
  discard();
}

void CsvFile::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_path_.empty()) {
    ::unlink(temp_path_.c_str());
    temp_path_.clear();
  }
}

}  // namespace quorbind
