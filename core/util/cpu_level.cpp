/*
 * Detects the processor's level once and lowers it by a cap that LevelCap swaps in and restores.
 */
#include "util/cpu_level.hpp"

#include <algorithm>
#include <atomic>

namespace quorbind::cpu {
namespace {

Level detected_level() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("x86-64-v4")) return Level::avx512;
  if (__builtin_cpu_supports("x86-64-v3")) return Level::avx2;
  return Level::baseline;
}

std::atomic<Level> level_cap{Level::avx512};

}  // namespace

Level level() {
  // Detection runs on the first call only. The min can only lower the level, since the enumerators
  // rise from baseline to avx512.
  static const Level detected = detected_level();
  return std::min(detected, level_cap.load(std::memory_order_relaxed));
}

LevelCap::LevelCap(Level cap) : previous_(level_cap.exchange(cap, std::memory_order_relaxed)) {}

LevelCap::~LevelCap() { level_cap.store(previous_, std::memory_order_relaxed); }

}  // namespace quorbind::cpu
