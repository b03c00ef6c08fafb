#include "analysis/store/bcm/csv_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "util/interrupt.hpp"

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

// A name beside the target: its name and the suffix. The target's own name is shortened as
// needed, so that a target whose name is near the length limit still gets a name within it.
std::string name_beside(const std::string& path, const std::string& suffix) {
  std::size_t slash = path.find_last_of('/');
  std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t name_room = NAME_MAX - suffix.size();
  return path.substr(0, name_start + std::min(path.size() - name_start, name_room)) + suffix;
}

// Opens the target's own temporary file, "{name}.tmp": the file a killed run left behind is
// taken over and emptied, so leftovers never pile up. Gives -1 when that name cannot be used:
// another writer holds it (its lock), it is not a plain file, it has other names (emptying it
// would empty them too), or it cannot be created. The lock
// lasts until the descriptor is closed; the check after locking makes sure the locked file is
// still the one at that name and not one a finished writer has just renamed away. O_NONBLOCK
// keeps a pipe at that name from blocking the open; plain files ignore it.
int open_own_temp(const std::string& temp_path) {
  int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat opened{};
  struct stat named{};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
      opened.st_nlink != 1 || ::lstat(temp_path.c_str(), &named) != 0 || named.st_dev != opened.st_dev ||
      named.st_ino != opened.st_ino || ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A name of this writer's own for when the target's temporary name is taken: the process id and
// a per-process counter after ".tmp".
int open_unique_temp(const std::string& path, std::string& temp_path) {
  static std::atomic<std::uint64_t> counter{0};
  int fd = -1;
  do {
    std::string suffix = ".tmp";
    append_decimal(suffix, static_cast<std::uint64_t>(::getpid()));
    suffix += '-';
    append_decimal(suffix, counter.fetch_add(1, std::memory_order_relaxed));
    temp_path = name_beside(path, suffix);
    fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EEXIST);
  if (fd < 0) temp_path.clear();
  return fd;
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
    struct stat link{};
    if (::lstat(path_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      // A link to a file not there yet: the file is made where the link points, as a plain write
      // would make it; renaming onto the link would replace the link instead.
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (fd_ < 0) fail(errno);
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
  temp_path_ = name_beside(path_, ".tmp");
  fd_ = open_own_temp(temp_path_);
  if (fd_ < 0) fd_ = open_unique_temp(path_, temp_path_);
  if (fd_ < 0) {
    // No file can be made beside the target (a directory the caller may not write, say): write
    // the target in place, as a plain write would.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) fail(errno);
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

void CsvFile::write_through(std::string_view text) {
  write_out(buffer_.get(), used_);
  used_ = 0;
  write_out(text.data(), text.size());
}

void CsvFile::flush() {
  interrupt::poll();
  write_out(buffer_.get(), used_);
  used_ = 0;
}

void CsvFile::write_out(const char* data, std::size_t left) {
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
  // Renamed before it is closed: closing drops the lock that keeps other writers off the
  // temporary name.
  if (ok() && !temp_path_.empty()) {
    if (::rename(temp_path_.c_str(), path_.c_str()) != 0) {
      fail(errno);
    } else {
      temp_path_.clear();
    }
  }
  if (fd_ >= 0) {
    int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) fail(errno);
  }
  discard();
  return error_;
}

void CsvFile::fail(int code) {
  if (!error_) error_ = CsvError::from_errno(code);
  discard();
}

// The temporary name is removed while the file is still open: closing drops the lock, and another
// writer could then take the file over at that name before it is removed.
void CsvFile::discard() {
  if (!temp_path_.empty()) {
    ::unlink(temp_path_.c_str());
    temp_path_.clear();
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace quorbind
