#include "analysis/store/embedded/hup_bytes.hpp"

// The assembler reads the data file (found through -Wa,-I, set by the build) straight into a
// read-only section; the compiler never sees the bytes.
__asm__(
    ".section .rodata.quorbind_hup_table,\"a\",@progbits\n"
    ".balign 16\n"
    ".globl quorbind_hup_table_begin\n"
    ".hidden quorbind_hup_table_begin\n"
    "quorbind_hup_table_begin:\n"
    ".incbin \"hup_table.bin\"\n"
    ".globl quorbind_hup_table_end\n"
    ".hidden quorbind_hup_table_end\n"
    "quorbind_hup_table_end:\n"
    ".previous\n");

extern "C" {
__attribute__((visibility("hidden"))) extern const std::uint8_t quorbind_hup_table_begin[];
__attribute__((visibility("hidden"))) extern const std::uint8_t quorbind_hup_table_end[];
}

namespace quorbind::hup_cache {

std::span<const std::uint8_t> hup_cache_bytes() { return {quorbind_hup_table_begin, quorbind_hup_table_end}; }

}  // namespace quorbind::hup_cache
