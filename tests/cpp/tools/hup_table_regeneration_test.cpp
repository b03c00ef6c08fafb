// Regenerates the whole heads-up preflop table and compares it byte for byte with the committed
// file. It takes minutes, so it runs only when QUORBIND_REGENERATE_HUP is set (exit 77: skipped).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "check.hpp"
#include "hup_table/generate.hpp"

int main() {
  if (std::getenv("QUORBIND_REGENERATE_HUP") == nullptr) {
    std::printf("skipped: set QUORBIND_REGENERATE_HUP to regenerate the table\n");
    return 77;
  }
  std::ifstream file(QUORBIND_HUP_TABLE_FILE, std::ios::binary);
  const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const std::vector<std::uint8_t> generated = quorbind::tools::generate_hup_table();
  CHECK_EQ(generated.size(), committed.size());
  CHECK(generated == committed);
  return quorbind::testing::finish();
}
