// The Monte Carlo trials' drawing and counting compiled for AVX-512 processors.

#include "analysis/equity/trials_lanes.hpp"

QUORBIND_BEGIN_TARGET_AVX512
#include "analysis/equity/trials_kernel.inc"

namespace quorbind::equity {

template const Trials::CountTable& Trials::count_table<cpu::Avx512>();

}  // namespace quorbind::equity
QUORBIND_END_TARGET
