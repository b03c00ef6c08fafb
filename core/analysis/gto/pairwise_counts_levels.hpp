#pragma once
// What the pair-by-pair counts compiled for each processor level include, before any region
// compiled for a wider level opens (see util/cpu_level.hpp).

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "analysis/fast_eval.hpp"
#include "analysis/gto/odds.hpp"
#include "analysis/gto/pairwise_counts.hpp"
#include "analysis/gto/showdown_counts.hpp"
#include "arrays/two.hpp"
#include "card/bard.hpp"
#include "card/card.hpp"
#include "util/bit_count.hpp"
#include "util/cpu_level.hpp"
#include "util/internal_failure.hpp"
