"""Time the heads-up preflop table and DealEval, and compare DealEval per core with pokerkit's and
eval7's Monte Carlo equity.

    PYTHONPATH=build-<name>/python python bench/deal_eval_bench.py [--generator build-<name>/tools/hup_table_gen]
        [--rounds N] [--cpu N] [--pokerkit-samples N]

Peers are optional: install them into a throwaway virtual environment (pip install pokerkit
eval7) and run this script with that environment's interpreter; a missing peer is skipped.
With --generator (a build with -DQUORBIND_TOOLS=ON) the whole table is also regenerated into a
temporary file and timed. Our own figures are the best of several repeats on every CPU the process
may use. The comparisons with the single-threaded peers run in a child process pinned to one CPU
(taskset -c, --cpu), where our pool has one worker: the same hands on both sides, their equities
checked to agree within 4.5 standard errors before timing, then interleaved rounds alternating
which side goes first; a ratio is the median of the per-round ratios of the time per sample
(pokerkit) or per answer (eval7's heads-up Monte Carlo of 100,000 samples against the table
lookup). Targets: the table in under 2 minutes on 8 cores; the first heads-up lookup (decode
included) under 100 ms and later two-hand DealEvals in a few microseconds; a 10-hand DealEval of
100,000 trials in under 10 ms on 8 cores, at least 100 times faster per sample than pokerkit.
"""

import argparse
import json
import math
import os
import re
import resource
import subprocess
import statistics
import sys
import tempfile
import time
import timeit

from quorbind import DealEval, HoleCards
from rounds import interleaved_ratios, pinned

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


def pokerkit_equities(text, samples):
    """pokerkit's Monte Carlo equities of the hands and its seconds per sample; None without it."""
    try:
        from pokerkit import Deck, StandardHighHand, calculate_equities, parse_range
    except ImportError:
        return None
    cards = text.split()
    ranges = [parse_range(a + b) for a, b in zip(cards[::2], cards[1::2])]
    start = time.perf_counter()
    equities = calculate_equities(ranges, (), 2, 5, Deck.STANDARD, (StandardHighHand,), sample_count=samples)
    return equities, (time.perf_counter() - start) / samples


def eval7_heads_up(samples):
    """eval7's Monte Carlo equity of A♠A♥ against 2♦2♣ and its seconds; None without it."""
    try:
        import eval7
    except ImportError:
        return None
    hero = [eval7.Card("As"), eval7.Card("Ah")]
    villain = eval7.HandRange("2d2c")
    start = time.perf_counter()
    equity = eval7.py_hand_vs_range_monte_carlo(hero, villain, [], samples)
    return [equity, 1 - equity], time.perf_counter() - start


def deal_eval(text):
    """DealEval's equities (from its text, in percent with two decimals), its samples and seconds."""
    hands = HoleCards.parse(text)
    start = time.perf_counter()
    deal = DealEval(hands)
    seconds = time.perf_counter() - start
    shown = str(deal)
    samples = re.search(r"\((\d+) samples\)", shown)
    equities = [float(e) / 100 for e in re.findall(r"equity (\d+\.\d+)%", shown)]
    return equities, int(samples.group(1)) if samples else None, seconds


def agree(ours, theirs, samples):
    """Equal equities within 4.5 standard errors of the difference (and ours' display rounding)."""
    return all(abs(a - b) <= 4.5 * math.sqrt(a * (1 - a) / TRIALS + b * (1 - b) / samples) + 5e-5
               for a, b in zip(ours, theirs))


def side_by_side(rounds, pokerkit_samples):
    """Runs in a process pinned to one CPU, so our pool has one worker like the single-threaded peers:
    the same hands on both sides, equities checked, then interleaved rounds; prints JSON lines."""
    for count, text in TABLES.items():
        DealEval(HoleCards.parse(text))
        first = pokerkit_equities(text, pokerkit_samples)
        if first is None:
            break
        ours, samples, _ = deal_eval(text)
        if samples != TRIALS or not agree(ours, first[0], pokerkit_samples):
            sys.exit(f"{count} hands: DealEval {ours} ({samples} samples) and pokerkit {first[0]} differ")
        ratios = interleaved_ratios(lambda: deal_eval(text)[2] / TRIALS,
                                    lambda: pokerkit_equities(text, pokerkit_samples)[1], rounds)
        print(json.dumps({"row": f"{count} hands, per sample, pokerkit", "ratios": ratios}))
    heads_up = "As Ah 2d 2c"
    first = eval7_heads_up(TRIALS)
    if first is not None:
        ours, _, _ = deal_eval(heads_up)
        if not agree(ours, first[0], TRIALS):
            sys.exit(f"heads-up: DealEval {ours} and eval7 {first[0]} differ")
        ratios = interleaved_ratios(lambda: best_of(lambda: DealEval(HoleCards.parse(heads_up)), 200, repeat=1),
                                    lambda: eval7_heads_up(TRIALS)[1], rounds)
        print(json.dumps({"row": f"heads-up A♠A♥ 2♦2♣ equity: table lookup against eval7's Monte Carlo of "
                                 f"{TRIALS:,} samples", "ratios": ratios}))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--generator", help="path of hup_table_gen to time a full regeneration")
    parser.add_argument("--pokerkit-samples", type=int, default=5_000,
                        help="pokerkit samples per timed run (it runs about 1,500 per second; rates are per sample)")
    parser.add_argument("--rounds", type=int, default=3, help="interleaved rounds of the side-by-side rows")
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)),
                        help="the CPU of the side-by-side rows (default: the last one this process may use)")
    parser.add_argument("--side-by-side", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.side_by_side:
        side_by_side(args.rounds, args.pokerkit_samples)
        return

    print("## quorbind alone, every CPU this process may use\n")
    if args.generator:
        print(f"table generation: {generation_seconds(args.generator):.1f} s")
    print(f"first heads-up DealEval (decode included): {first_lookup_seconds() * 1e3:.1f} ms")
    heads_up = HoleCards.parse("As Ah 2d 2c")
    later = best_of(lambda: DealEval(heads_up), 2000)
    print(f"later heads-up DealEval: {later * 1e6:.2f} us")
    print(f"\n{'hands':>5} {'DealEval ms':>12} {'DealEvals/s':>12} {'CPU ms':>7}")
    for count, text in TABLES.items():
        hands = HoleCards.parse(text)
        DealEval(hands)
        seconds = best_of(lambda: DealEval(hands), 20)
        cpu = cpu_seconds(lambda: DealEval(hands), 20)
        print(f"{count:5} {seconds * 1e3:12.2f} {1 / seconds:12.0f} {cpu * 1e3:7.1f}")

    command = pinned([sys.executable, __file__, "--side-by-side", "--rounds", str(args.rounds),
                      "--pokerkit-samples", str(args.pokerkit_samples)], args.cpu)
    load = os.getloadavg()[0]
    output = subprocess.run(command, check=True, capture_output=True, text=True, env=os.environ).stdout
    rows = [json.loads(line) for line in output.splitlines()]
    if rows:
        print(f"\n## Beside single-threaded peers, one core (CPU {args.cpu}) for both, load average {load:.1f}\n")
        print("| row | quorbind x peer per round (median, range) |\n|---|---:|")
        for row in rows:
            ratios = row["ratios"]
            print(f"| {row['row']} | {statistics.median(ratios):,.0f} ({min(ratios):,.0f}-{max(ratios):,.0f}) |")


if __name__ == "__main__":
    main()
