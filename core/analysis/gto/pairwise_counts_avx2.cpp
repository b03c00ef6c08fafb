// The pair-by-pair counts compiled for AVX2 processors.

#include "analysis/gto/pairwise_counts_levels.hpp"

QUORBIND_BEGIN_TARGET_AVX2
#include "analysis/gto/pairwise_counts_kernel.inc"

namespace quorbind {

template class pairwise::PairwiseCounts<cpu::Avx2>;

}  // namespace quorbind
QUORBIND_END_TARGET
