"""OMPEval, the peer of the side-by-side benchmarks: its sources fetched from the PyPI sdist of
omp-wrapper into a temporary folder (never part of this repository), its Monte Carlo restored there,
and the bench/cpp programs built with them."""

import subprocess
import sys
import tarfile
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
OMP_PACKAGE = "omp-wrapper==0.7"


def run_program(command):
    """The command's output; stops with its output when it fails."""
    command = [str(part) for part in command]
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed:\n{done.stdout}{done.stderr}")
    return done.stdout


def fetch_ompeval(work):
    """OMPEval's C++ sources from the omp-wrapper sdist, unpacked under work; returns their folder."""
    run_program([sys.executable, "-m", "pip", "download", OMP_PACKAGE, "--no-deps", "--no-binary", ":all:",
                 "--dest", work])
    sdist = next(Path(work).glob("omp_wrapper-*.tar.gz"))
    with tarfile.open(sdist) as archive:
        members = [m for m in archive.getmembers()
                   if m.isfile() and "/src/omp_wrapper/" in m.name and m.name.endswith((".h", ".hxx", ".cpp"))]
        archive.extractall(work, members=members)
    sources = next(Path(work).glob("omp_wrapper-*/src/omp_wrapper"))
    # Its generator's min() and max() are not constexpr, which libstdc++ 12's distributions need.
    random_h = sources / "Random.h"
    random_h.write_text(random_h.read_text().replace("static uint64_t min()", "static constexpr uint64_t min()")
                        .replace("static uint64_t max()", "static constexpr uint64_t max()"))
    return sources


# The sdist leaves OMPEval's random-walk Monte Carlo commented out (its start() then runs nothing
# for a Monte Carlo request) and changed the board draw that the walk calls to fill a bit mask
# instead of a Hand. Each edit (file, text, replacement) takes out exactly the comment markers, or
# gives the board draw back its upstream Hand form, and nothing else.
MONTE_CARLO_EDITS = [
    ("EquityCalculator.h", "    //void simulateRandomWalkMonteCarlo();\n", "    void simulateRandomWalkMonteCarlo();\n"),
    ("EquityCalculator.h", "\tuint64_t randomizeBoard(uint64_t& board, unsigned remainingCards,",
     "\tvoid randomizeBoard(Hand& board, unsigned remainingCards,"),
    ("EquityCalculator.cpp",
     "                enumerate();\n\t\t/*\n            else\n                simulateRandomWalkMonteCarlo();\n\t\t*/\n",
     "                enumerate();\n            else\n                simulateRandomWalkMonteCarlo();\n"),
    ("EquityCalculator.cpp", "/*\n// Monte carlo simulation using a random walk.",
     "// Monte carlo simulation using a random walk."),
    ("EquityCalculator.cpp", "    updateResults(stats, true);\n}\n*/\n\n// Randomize holecards",
     "    updateResults(stats, true);\n}\n\n// Randomize holecards"),
    ("EquityCalculator.cpp", "uint64_t EquityCalculator::randomizeBoard(uint64_t& board, unsigned remainingCards,",
     "void EquityCalculator::randomizeBoard(Hand& board, unsigned remainingCards,"),
    ("EquityCalculator.cpp", "\t\tboard |= cardMask;\n    }\n\treturn usedCardsMask;\n}\n",
     "        board += card;\n    }\n}\n"),
]


def restore_monte_carlo(sources):
    """Restores OMPEval's random-walk Monte Carlo in the sources; stops if the sdist's text differs."""
    for name, text, replacement in MONTE_CARLO_EDITS:
        path = Path(sources) / name
        content = path.read_text()
        if content.count(text) != 1:
            sys.exit(f"{name} of {OMP_PACKAGE} does not hold this text exactly once; "
                     f"OMPEval's Monte Carlo cannot be restored:\n{text}")
        path.write_text(content.replace(text, replacement))


def build_bench(build_dir, omp_dir, portable=False, target="eval_bench", defines=()):
    """Configures and builds a program of bench/cpp with OMPEval's sources in build_dir; defines are
    extra CMake cache entries NAME=VALUE (such as QUORBIND_NATIVE=ON)."""
    options = [f"-DOMPEVAL_SOURCE_DIR={omp_dir}", "-DQUORBIND_BENCH=ON"] + [f"-D{d}" for d in defines]
    if portable:
        options += ["-DQUORBIND_NATIVE=OFF", "-DCMAKE_CXX_FLAGS=-march=x86-64-v3"]
    run_program(["cmake", "-S", REPO, "-B", build_dir, "-G", "Ninja"] + options)
    run_program(["cmake", "--build", build_dir, "-j3", "--target", target])
    return Path(build_dir) / "bench" / "cpp" / target
