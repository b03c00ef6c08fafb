// hup_table_gen <output file>: writes the heads-up preflop table.

#include <chrono>
#include <cstdio>
#include <fstream>

#include "hup_table/generate.hpp"

// Writes the generated heads-up table to the one file named on the command line, timing only the
// generation, and returns 2 on wrong usage, 1 if writing fails, else 0.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const auto bytes = quorbind::tools::generate_hup_table();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  // Checked after close, so a failure while flushing buffered bytes also counts as a write error.
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%zu bytes in %.1f s\n", bytes.size(), took.count());
  return 0;
}
