/*
 * Keeps the host's writer and flusher in atomics, so they can be swapped while other threads
 * print.
 */
#include "util/console.hpp"

#include <atomic>
#include <cstdio>

namespace quorbind::console {

namespace {
std::atomic<Writer> route{nullptr};
std::atomic<Flusher> host_flush{nullptr};

void write_to_c_stdout(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}
}  // namespace

void set_writer(Writer writer) { route.store(writer); }
void set_flusher(Flusher flusher) { host_flush.store(flusher); }

void print(std::string_view text) {
  if (Writer writer = route.load()) {
    writer(text);
    return;
  }
  write_to_c_stdout(text);
}

// The flusher runs before the write, so the host's buffered output comes out before this text.
void print_to_process(std::string_view text) {
  if (Flusher flusher = host_flush.load()) flusher();
  write_to_c_stdout(text);
}

}  // namespace quorbind::console
