#pragma once
// The widest vector code the running processor can run. The library is compiled for the x86-64
// baseline. A kernel that gains from wider vectors is a set of templates on a level tag (Baseline,
// Avx2, Avx512), defined in a file of its own that is compiled once per level: in the baseline
// build, and between QUORBIND_BEGIN_TARGET_<LEVEL> and QUORBIND_END_TARGET in a source file per
// wider level, which instantiates it for that level's tag. Callers pick the instantiation with
// dispatch().
//
// Every function compiled for a wider level carries that level's tag in its type, so none can
// stand in for a baseline function of the same name, and it runs only where dispatch() chose
// its tag. Headers are included before a region opens, so their inline functions stay baseline.

#include <utility>

namespace quorbind::cpu {

enum class Level {
  baseline,  // x86-64: SSE2
  avx2,      // x86-64-v3: AVX2, BMI1/2, FMA, LZCNT, MOVBE, POPCNT
  avx512,    // x86-64-v4: the above and AVX-512 F, BW, CD, DQ, VL
};

// The running processor's level (read once), lowered by any LevelCap in force.
Level level();

// Caps the level that dispatch() picks while it lives, so that tests can run every level the
// processor supports. Not for use while other threads call the library.
class LevelCap {
 public:
  explicit LevelCap(Level cap);
  ~LevelCap();
  LevelCap(const LevelCap&) = delete;
  LevelCap& operator=(const LevelCap&) = delete;

 private:
  Level previous_;
};

struct Baseline {
  static constexpr Level level = Level::baseline;
};
struct Avx2 {
  static constexpr Level level = Level::avx2;
};
struct Avx512 {
  static constexpr Level level = Level::avx512;
};

// Calls f with the tag of level(): f(Avx512{}), f(Avx2{}) or f(Baseline{}).
template <class F>
decltype(auto) dispatch(F&& f) {
  switch (level()) {
    case Level::avx512:
      return std::forward<F>(f)(Avx512{});
    case Level::avx2:
      return std::forward<F>(f)(Avx2{});
    case Level::baseline:
      break;
  }
  return std::forward<F>(f)(Baseline{});
}

}  // namespace quorbind::cpu

// The functions defined between a QUORBIND_BEGIN_TARGET_<LEVEL> and QUORBIND_END_TARGET are
// compiled for that level's processors.
#define QUORBIND_BEGIN_TARGET_AVX2 \
  _Pragma("GCC push_options") _Pragma("GCC target(\"avx2,bmi,bmi2,lzcnt,popcnt,movbe,fma,f16c\")")
#define QUORBIND_BEGIN_TARGET_AVX512 \
  _Pragma("GCC push_options")        \
      _Pragma("GCC target(\"avx2,bmi,bmi2,lzcnt,popcnt,movbe,fma,f16c,avx512f,avx512bw,avx512cd,avx512dq,avx512vl\")")
#define QUORBIND_END_TARGET _Pragma("GCC pop_options")
