// The showdown counts by classes of run-outs compiled for AVX-512 processors.

#include "analysis/gto/showdown_counts_levels.hpp"

QUORBIND_BEGIN_TARGET_AVX512
#include "analysis/gto/showdown_counts_kernel.inc"

namespace quorbind {

template class showdown::ShowdownCounts<cpu::Avx512>;

}  // namespace quorbind
QUORBIND_END_TARGET
