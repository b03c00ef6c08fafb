#include "util/console.hpp"

#include <atomic>
#include <cstdio>

namespace quorbind::console {

namespace {
std::atomic<Writer> route{nullptr};
}

void set_writer(Writer writer) { route.store(writer); }

void print(std::string_view text) {
  if (Writer writer = route.load()) {
    writer(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace quorbind::console
