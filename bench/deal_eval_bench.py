"""Time the heads-up preflop table and DealEval, against pokerkit's and eval7's Monte Carlo equity.

    PYTHONPATH=build-<name>/python python bench/deal_eval_bench.py [--generator build-<name>/tools/hup_table_gen]

Peers are optional: install them into a throwaway virtual environment (pip install pokerkit
eval7) and run this script with that environment's interpreter; a missing peer is skipped.
With --generator (a build with -DQUORBIND_TOOLS=ON) the whole table is also regenerated into a
temporary file and timed. Figures are the best of several repeats, compared in one run.
Targets: the table in under 2 minutes on 8 cores; the first heads-up lookup (decode included)
under 100 ms and later two-hand DealEvals in a few microseconds; a 10-hand DealEval of 100,000
trials in under 10 ms on 8 cores, at least 100 times faster per sample than pokerkit.
"""

import argparse
import os
import resource
import subprocess
import sys
import tempfile
import time
import timeit

from quorbind import DealEval, HoleCards

TABLES = {
    3: "As Ah 2d 2c Kh Qh",
    6: "As Ah 2d 2c Kh Qh 7s 6s Jc Jd 9h 8d",
    10: "As Ah 2d 2c Kh Qh 7s 6s Jc Jd 9h 8d Tc Ts 5h 4h Qc Kd 3s 3c",
}
TRIALS = 100_000

FIRST_LOOKUP = """
import time
from quorbind import DealEval, HoleCards
hands = HoleCards.parse("As Ah 2d 2c")
start = time.perf_counter()
DealEval(hands)
print(time.perf_counter() - start)
"""


def best_of(action, number, repeat=5):
    return min(timeit.Timer(action).repeat(repeat=repeat, number=number)) / number


def cpu_seconds(action, number):
    """Processor time of all threads per call: on a busy shared machine it shows the work done."""
    before = resource.getrusage(resource.RUSAGE_SELF)
    for _ in range(number):
        action()
    after = resource.getrusage(resource.RUSAGE_SELF)
    return (after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) / number


def generation_seconds(generator):
    with tempfile.TemporaryDirectory() as directory:
        start = time.perf_counter()
        subprocess.run([generator, os.path.join(directory, "table.bin")], check=True, capture_output=True)
        return time.perf_counter() - start


def first_lookup_seconds():
    runs = [float(subprocess.run([sys.executable, "-c", FIRST_LOOKUP], check=True, capture_output=True,
                                 text=True, env=os.environ).stdout) for _ in range(3)]
    return min(runs)


def pokerkit_seconds_per_sample(text, samples):
    try:
        from pokerkit import Deck, StandardHighHand, calculate_equities, parse_range
    except ImportError:
        return None
    cards = text.split()
    ranges = [parse_range(a + b) for a, b in zip(cards[::2], cards[1::2])]
    start = time.perf_counter()
    calculate_equities(ranges, (), 2, 5, Deck.STANDARD, (StandardHighHand,), sample_count=samples)
    return (time.perf_counter() - start) / samples


def eval7_heads_up_seconds(samples):
    try:
        import eval7
    except ImportError:
        return None
    hero = [eval7.Card("As"), eval7.Card("Ah")]
    villain = eval7.HandRange("2d2c")
    return best_of(lambda: eval7.py_hand_vs_range_monte_carlo(hero, villain, [], samples), 1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--generator", help="path of hup_table_gen to time a full regeneration")
    parser.add_argument("--pokerkit-samples", type=int, default=TRIALS,
                        help="pokerkit samples per table, by default DealEval's count (pokerkit runs about "
                             "1,500 per second, so the three tables take minutes)")
    args = parser.parse_args()

    if args.generator:
        print(f"table generation: {generation_seconds(args.generator):.1f} s")
    print(f"first heads-up DealEval (decode included): {first_lookup_seconds() * 1e3:.1f} ms")
    heads_up = HoleCards.parse("As Ah 2d 2c")
    later = best_of(lambda: DealEval(heads_up), 2000)
    print(f"later heads-up DealEval: {later * 1e6:.2f} us")
    eval7_seconds = eval7_heads_up_seconds(TRIALS)
    if eval7_seconds is not None:
        print(f"eval7 heads-up Monte Carlo, {TRIALS} samples: {eval7_seconds * 1e3:.1f} ms "
              f"({eval7_seconds / later:.0f}x the table lookup)")

    print(f"\n{'hands':>5} {'DealEval ms':>12} {'DealEvals/s':>12} {'CPU ms':>7} {'pokerkit us/sample':>19} "
          f"{'ratio/sample':>13}")
    for count, text in TABLES.items():
        hands = HoleCards.parse(text)
        DealEval(hands)
        seconds = best_of(lambda: DealEval(hands), 20)
        cpu = cpu_seconds(lambda: DealEval(hands), 20)
        peer = pokerkit_seconds_per_sample(text, args.pokerkit_samples)
        peer_text = f"{peer * 1e6:19.1f} {peer / (seconds / TRIALS):12.0f}x" if peer else f"{'-':>19} {'-':>13}"
        print(f"{count:5} {seconds * 1e3:12.2f} {1 / seconds:12.0f} {cpu * 1e3:7.1f} {peer_text}")
    if eval7_seconds is not None:
        three = best_of(lambda: DealEval(HoleCards.parse(TABLES[3])), 20)
        print(f"\n3-hand DealEval per sample against eval7's heads-up Monte Carlo per sample: "
              f"{(eval7_seconds / TRIALS) / (three / TRIALS):.1f}x")


if __name__ == "__main__":
    main()
