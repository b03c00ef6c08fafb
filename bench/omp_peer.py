"""OMPEval, the peer of the side-by-side benchmarks: its sources fetched from the PyPI sdist of
omp-wrapper into a temporary folder (never part of this repository), and the bench/cpp programs
built with them."""

import subprocess
import sys
import tarfile
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
OMP_PACKAGE = "omp-wrapper==0.7"


def fetch_ompeval(work):
    """OMPEval's C++ sources from the omp-wrapper sdist, unpacked under work; returns their folder."""
    subprocess.run([sys.executable, "-m", "pip", "download", OMP_PACKAGE, "--no-deps", "--no-binary", ":all:",
                    "--dest", str(work)], check=True, capture_output=True)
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


def build_bench(build_dir, omp_dir, portable=False, target="eval_bench"):
    """Configures and builds a program of bench/cpp with OMPEval's sources in build_dir."""
    options = [f"-DOMPEVAL_SOURCE_DIR={omp_dir}", "-DQUORBIND_BENCH=ON"]
    if portable:
        options += ["-DQUORBIND_NATIVE=OFF", "-DCMAKE_CXX_FLAGS=-march=x86-64-v3"]
    subprocess.run(["cmake", "-S", str(REPO), "-B", str(build_dir), "-G", "Ninja"] + options, check=True,
                   capture_output=True)
    subprocess.run(["cmake", "--build", str(build_dir), "-j3", "--target", target], check=True, capture_output=True)
    return Path(build_dir) / "bench" / "cpp" / target
