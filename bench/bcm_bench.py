"""Time the mask-form binary card map file (136,383,520 rows, about 4.8 GB).

Three runs in one process:
  null    SevenFiveBCM.generate_csv into /dev/null (enumeration, evaluation and formatting only),
  raw     writing the same number of bytes from a ready buffer (the disk's own speed),
  file    SevenFiveBCM.generate_csv into a real file beside where the raw one was.
The file run is reported as a ratio against the raw write: near 1 means the disk is the limit.
The output directory needs about 5 GB (one file at a time; 12 GB free is required); both files are deleted.

    PYTHONPATH=build-<name>/python python bench/bcm_bench.py [output-dir] [--null-only]
"""

import os
import shutil
import sys
import tempfile
import time

from quorbind import SevenFiveBCM

ROWS = 2_598_960 + 133_784_560
EXPECTED_SIZE = 4_776_889_017  # bytes of the mask-form file
NEEDED = 6 * 10**9  # one file and some room to spare


def timed(action):
    start = time.perf_counter()
    action()
    return time.perf_counter() - start


def raw_write(path, size):
    # A memoryview slices without copying, so the loop costs nothing beside the writes.
    block = memoryview(b"4503599627370495,4503599627370495,7462\n" * (1 << 15))
    with open(path, "wb", buffering=0) as out:
        left = size
        while left > 0:
            left -= out.write(block[: min(left, len(block))])


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    null_only = "--null-only" in sys.argv
    null_time = timed(lambda: SevenFiveBCM.generate_csv("/dev/null"))
    print(f"null : {null_time:6.1f} s  {ROWS / null_time / 1e6:5.1f} M rows/s  (no disk)")
    if null_only:
        return
    base = args[0] if args else tempfile.gettempdir()
    free = shutil.disk_usage(base).free
    if free < 2 * NEEDED:
        print(f"skipping the file runs: {free / 1e9:.1f} GB free in {base}, need {2 * NEEDED / 1e9:.0f} GB")
        return
    work = tempfile.mkdtemp(prefix="bcm_bench.", dir=base)
    try:
        # Each disk run starts with no dirty pages left over from the one before.
        raw = os.path.join(work, "raw.bin")
        os.sync()
        raw_time = timed(lambda: raw_write(raw, EXPECTED_SIZE))
        os.remove(raw)
        os.sync()
        target = os.path.join(work, "bcm.csv")
        file_time = timed(lambda: SevenFiveBCM.generate_csv(target))
        size = os.path.getsize(target)
        os.remove(target)
        print(f"raw  : {raw_time:6.1f} s  {EXPECTED_SIZE / raw_time / 1e6:6.0f} MB/s  (same size from a buffer)")
        print(f"file : {file_time:6.1f} s  {size / file_time / 1e6:6.0f} MB/s  ({size / 1e9:.2f} GB)")
        print(f"file / raw = {file_time / raw_time:.2f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)

if __name__ == "__main__":
    main()
