// The pair-by-pair counts compiled for AVX-512 processors.

#include "analysis/gto/pairwise_counts_levels.hpp"

QUORBIND_BEGIN_TARGET_AVX512
#include "analysis/gto/pairwise_counts_kernel.inc"

namespace quorbind {

template class pairwise::PairwiseCounts<cpu::Avx512>;

}  // namespace quorbind
QUORBIND_END_TARGET
