#include "analysis/nubibus/log_reader.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "util/interrupt.hpp"
#include "util/utf8.hpp"

namespace quorbind {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opens for reading without waiting for a FIFO's writer, then makes reads blocking again.
int open_for_reading(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads into the buffer; 0 at the end of the file, -1 on a read error. A read interrupted by a
// signal gives the interpreter's check its chance to stop the call, then is retried.
ssize_t read_some(int fd, char* buffer, std::size_t size) {
  for (;;) {
    ssize_t got = ::read(fd, buffer, size);
    if (got >= 0 || errno != EINTR) return got;
    interrupt::poll_now();
  }
}

// Hands one line (without its line feed) to the parser; false when the reading must stop.
bool take_line(std::string_view line, const std::function<void(Pluribus&&)>& on_record) {
  if (!utf8::is_valid(line)) return false;
  interrupt::poll();
  if (Result<Pluribus> hand = Pluribus::from_str(line)) on_record(std::move(*hand));
  return true;
}

std::string_view without_carriage_return(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

void read_log(std::string_view path, const std::function<void(Pluribus&&)>& on_record) {
  if (path.find('\0') != std::string_view::npos) return;
  FileDescriptor file(open_for_reading(std::string(path)));
  if (file.get() < 0) return;

  std::vector<char> buffer(std::size_t{1} << 16);
  std::string partial;  // the start of a line that continues in the next read
  for (;;) {
    ssize_t got = read_some(file.get(), buffer.data(), buffer.size());
    if (got < 0) return;
    if (got == 0) break;
    std::string_view chunk(buffer.data(), static_cast<std::size_t>(got));
    while (!chunk.empty()) {
      std::size_t end = chunk.find('\n');
      if (end == std::string_view::npos) {
        if (partial.size() + chunk.size() > kMaxLogLineBytes) return;
        partial.append(chunk);
        break;
      }
      if (partial.size() + end > kMaxLogLineBytes) return;
      std::string_view line = chunk.substr(0, end);
      if (!partial.empty()) {
        partial.append(line);
        line = partial;
      }
      if (!take_line(without_carriage_return(line), on_record)) return;
      partial.clear();
      chunk.remove_prefix(end + 1);
    }
  }
  if (!partial.empty()) take_line(partial, on_record);
}

}  // namespace quorbind
