"""Equity beside OMPEval's EquityCalculator: Monte Carlo, one hand against a range and range
against range, on the same work in one process.

    python bench/equity_bench.py [--rounds N] [--cpu N] [--flop CARDS] [--cmake-define NAME=VALUE ...]

The script downloads the omp-wrapper 0.7 sdist (OMPEval's sources) into a temporary folder,
restores there OMPEval's random-walk Monte Carlo, which the sdist leaves commented out, together
with the upstream form of the board draw it calls (bench/omp_peer.py; nothing else of OMPEval
changes), builds bench/cpp/equity_bench with it (-DQUORBIND_BENCH=ON -DOMPEVAL_SOURCE_DIR=... and
each --cmake-define, such as QUORBIND_NATIVE=ON) and deletes it all afterwards; OMPEval's sources
are never part of this repository. --rounds 1 gives a quick run of every row. The program first
checks every row (exact rows give equal wins, losses and draws, Monte Carlo rows equal equities
within 4.5 standard errors; each range as the same hands on both sides) and then times both sides
in interleaved rounds. It runs three times:

    taskset -c CPU equity_bench --rounds N                     every row on one core (the named
                                                               exact rows on --flop, default
                                                               Ad Kh 2s; the spot rows on boards
                                                               of their own)
    equity_bench --rows mc3,mc6,... --rounds N                 the Monte Carlo rows on every CPU
                                                               this process may use, OMPEval given
                                                               as many threads as our pool has
    equity_bench --rows range5,range10 --rounds 1 --ours-only  N times on one core and N times on
                                                               all, alternating, for the scaling
                                                               of RangeEquity with cores

A row's ratio is our rate over OMPEval's (samples per second, normalised to the samples each side
reports, or calls per second), the median of the per-round ratios with their range. For the exact
rows on one core, OMPEval's start() spawns a thread per call; the last column takes the time of
starting and joining an empty thread (the median over the rounds of the run) out of OMPEval's
time, and reads n/a when that start is three quarters of OMPEval's call or more in some round
(what is left is then within the noise of timing the start).
"""

import argparse
import os
import statistics
import sys
import tempfile
from pathlib import Path

from omp_peer import build_bench, fetch_ompeval, restore_monte_carlo, run_program
from rounds import pinned

ROWS = {
    "mc3": "Monte Carlo, A♠A♥ 2♦2♣ K♥Q♥ preflop",
    "mc6": "Monte Carlo, + 7♠6♠ J♦J♣ 9♥8♦ preflop",
    "mc-random2": "Monte Carlo, A♠A♥ against 2 random hands",
    "mc-random5": "Monte Carlo, A♠A♥ against 5 random hands",
    "mc-turn": "Monte Carlo, A♠A♥ K♦K♣ and a random hand on Q♥9♦5♣2♠",
    "mc-turn-hu": "Monte Carlo, A♠A♥ against a random hand on Q♥9♦5♣2♠",
    "mc-turn-range": "Monte Carlo, Q♠J♠ against the 10% range on A♦K♥2♠7♣",
    "mc-flop2": "Monte Carlo, A♠A♥ against 2 random hands on Q♥9♦5♣",
    "mc-flop-fixed": "Monte Carlo, A♠A♥ K♦K♣ 7♠6♠ on Q♥9♦5♣",
    "mc-flop-range": "Monte Carlo, Q♠J♠, the 10% range and a random hand on A♦K♥2♠",
    "mc-range-ak": "Monte Carlo, A♠K♠ against QQ+, AK preflop",
    "mc-range3": "Monte Carlo, A♠K♠, QQ+, AK and JJ-77, JTs, T9s preflop",
    "mc-six-mixed": "Monte Carlo, A♠K♠, QQ+, AK, T♦9♦ and 3 random hands preflop",
    "mc-hu": "Monte Carlo, A♠A♥ against K♦K♣ preflop",
    "mc-flop-hu": "Monte Carlo, A♠A♥ against a random hand on Q♥9♦5♣",
    "mc-random-hu": "Monte Carlo, two random hands preflop",
    "mc-turn2": "Monte Carlo, A♠A♥ against 2 random hands on Q♥9♦5♣2♠",
    "mc-turn-fixed": "Monte Carlo, A♠A♥ against K♦K♣ on Q♥9♦5♣2♠",
    "mc-range-hu": "Monte Carlo, QQ+, AK against the 10% range preflop",
    "mc-flop-range-random": "Monte Carlo, the 10% range against a random hand on A♦K♥2♠",
    "mc-flop-random3": "Monte Carlo, three random hands on Q♥9♦5♣",
    "mc-random6": "Monte Carlo, six random hands preflop",
    "mc-turn-random-hu": "Monte Carlo, two random hands on Q♥9♦5♣2♠",
    "mc-turn-range-random": "Monte Carlo, the 10% range against a random hand on A♦K♥2♠7♣",
    "mc-range-random": "Monte Carlo, QQ+, AK against a random hand preflop",
    "mc-flop-ranges": "Monte Carlo, QQ+, AK against JJ-77, JTs, T9s on 8♥6♦2♣",
    "mc-turn-mixed3": "Monte Carlo, Q♠J♠, the 10% range and a random hand on A♦K♥2♠7♣",
    "mc-flop-mixed4": "Monte Carlo, A♠K♠, QQ+, AK and 2 random hands on Q♥9♦5♣",
    "versus-ak": "exact flop {flop}, A♠K♠ against QQ+, AK",
    "versus-qj": "exact flop {flop}, Q♠J♠ against the 10% range",
    "range5": "exact flop {flop}, RangeEquity 5% against 5%",
    "range10": "exact flop {flop}, RangeEquity 10% against 10%",
    "spot-ak-mono": "exact flop 9♠7♠2♠, A♠K♠ (a made flush) against QQ+, AK",
    "spot-ak-mono-off": "exact flop Q♥J♥T♥, A♠K♠ against QQ+, AK",
    "spot-ak-twotone": "exact flop T♠9♦2♦, A♠K♠ against QQ+, AK",
    "spot-ak-paired": "exact flop 7♥7♦2♣, A♠K♠ against QQ+, AK",
    "spot-ak-one-hand": "exact flop K♥9♦2♣, A♠K♠ against KK (one hand left)",
    "spot-ak-turn": "exact turn A♦K♥2♠7♣, A♠K♠ against QQ+, AK",
    "spot-ak-turn-mono": "exact turn 9♠7♠2♠5♥, A♠K♠ against QQ+, AK",
    "spot-65-draw": "exact flop 8♥7♥2♣, 6♥5♥ against the 10% range",
    "spot-qj-paired": "exact flop 8♦8♣3♥, Q♠J♠ against the 10% range",
    "spot-qj-turn": "exact turn A♦K♥2♠7♣, Q♠J♠ against the 10% range",
    "spot-qj-33": "exact flop A♦K♥2♠, Q♠J♠ against the 33% range",
    "spot-qj-33-mono": "exact flop 9♥7♥2♥, Q♠J♠ against the 33% range",
    "spot-qj-50": "exact flop 8♣7♦2♠, Q♠J♠ against a 50% range",
    "spot-qj-50-turn": "exact turn 8♣7♦2♠J♥, Q♠J♠ against a 50% range",
    "spot-range-one": "exact flop K♥9♦2♣, RangeEquity KK against AA",
    "spot-range2-33-mono": "exact flop 9♠7♠2♠, RangeEquity QQ+, AK against 33%",
    "spot-range5-mono": "exact flop 9♠7♠2♠, RangeEquity 5% against 5%",
    "spot-range10-mono": "exact flop Q♥J♥T♥, RangeEquity 10% against 10%",
    "spot-range5-twotone": "exact flop T♠9♦2♦, RangeEquity 5% against 5%",
    "spot-range10-paired": "exact flop 7♥7♦2♣, RangeEquity 10% against 10%",
    "spot-range5-turn": "exact turn A♦K♥2♠7♣, RangeEquity 5% against 5%",
    "spot-range10-turn-mono": "exact turn 9♠7♠2♠5♥, RangeEquity 10% against 10%",
    "spot-range20": "exact flop A♦K♥2♠, RangeEquity 20% against 20%",
    "spot-range33-turn": "exact turn Q♣8♦4♥3♠, RangeEquity 33% against 33%",
}


def parse(output):
    """Workers, the check lines, runs[(row, side)] = [(seconds, work)] by round, thread starts by round."""
    workers, checks, runs, starts = None, [], {}, []
    for line in output.splitlines():
        fields = line.split()
        if fields[0] == "workers":
            workers = int(fields[1])
        elif fields[0] == "run":
            runs.setdefault((fields[1], fields[2]), []).append((float(fields[4]), int(fields[5])))
        elif fields[0] == "thread-start":
            starts.append(float(fields[2]))
        else:
            checks.append(line)
    return workers, checks, runs, starts


def rate(run):
    seconds, work = run
    return work / seconds


def spread(values, digits=2):
    return f"{statistics.median(values):.{digits}f} ({min(values):.{digits}f}-{max(values):.{digits}f})"


def rate_text(rates, unit):
    value = statistics.median(rates)
    return f"{value / 1e6:,.1f} M/s" if unit == "samples" else f"{value:,.0f} /s"


def side_by_side(output, flop, spawn_column):
    """Table rows of one program run: row, our rate, peer rate, ratio, cores (OMPEval is given as
    many threads as we have workers), and optionally the ratio with OMPEval's thread starts taken
    out."""
    workers, checks, runs, starts = parse(output)
    lines = []
    for row in ROWS:
        if (row, "ours") not in runs:
            continue
        ours, peer = runs[(row, "ours")], runs[(row, "omp")]
        unit = "samples" if row.startswith("mc") else "calls"
        ratios = [rate(a) / rate(b) for a, b in zip(ours, peer)]
        line = (f"| {ROWS[row].format(flop=flop)} | {rate_text([rate(r) for r in ours], unit)} | "
                f"{rate_text([rate(r) for r in peer], unit)} | {spread(ratios)} | {workers} |")
        if spawn_column:
            if unit == "calls":
                # One thread start per call: OMPEval's time without them (the median start of the
                # run, as one round's start can catch a moment the CPU was taken).
                start = statistics.median(starts)
                left = [b[0] - b[1] * start for b in peer]
                if min(l / b[0] for l, b in zip(left, peer)) < 0.25:
                    # Three quarters of OMPEval's call or more is its thread start: what is left
                    # is smaller than the noise of the start's own timing.
                    line += " n/a |"
                else:
                    bare = [rate(a) / (b[1] / l) for a, b, l in zip(ours, peer, left)]
                    line += f" {spread(bare)} |"
            else:
                line += " |"
        lines.append(line)
    return workers, checks, lines


def scaling(program, flop, cpu, rounds):
    """RangeEquity time on all CPUs over time on one, ours alone, per round of two processes."""
    ratios = {}
    for turn in range(rounds):
        command = [str(program), "--rows", "range5,range10", "--rounds", "1", "--ours-only", "--flop", flop]
        one, everywhere = pinned(command, cpu), command
        outputs = {}
        for name, cmd in ([("one", one), ("all", everywhere)] if turn % 2 == 0 else
                          [("all", everywhere), ("one", one)]):
            outputs[name] = parse(run_program(cmd))
        for row in ("range5", "range10"):
            one_run = outputs["one"][2][(row, "ours")][0]
            all_run = outputs["all"][2][(row, "ours")][0]
            ratios.setdefault(row, []).append(rate(one_run) / rate(all_run))
        workers = outputs["all"][0]
    return workers, ratios


def main():
    parser = argparse.ArgumentParser(description=" ".join(__doc__.split("\n\n")[0].split()))
    parser.add_argument("--rounds", type=int, default=7, help="timed rounds per row, alternating which side goes first")
    parser.add_argument("--flop", default="Ad Kh 2s",
                        help="the flop of the exact rows; it must not hold the heroes' cards A♠ K♠ Q♠ J♠")
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)),
                        help="the CPU of the one-core rows (default: the last one this process may use)")
    parser.add_argument("--cmake-define", action="append", default=[], metavar="NAME=VALUE",
                        help="an extra CMake cache entry for the build, such as QUORBIND_NATIVE=ON (repeatable)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="equity_bench_omp.") as work:
        omp_dir = fetch_ompeval(work)
        restore_monte_carlo(omp_dir)
        program = build_bench(Path(work) / "build", omp_dir, target="equity_bench", defines=args.cmake_define)

        load = os.getloadavg()[0]
        one_core = run_program(pinned([str(program), "--rounds", str(args.rounds), "--flop", args.flop], args.cpu))
        load_all = os.getloadavg()[0]
        monte_carlo_rows = ",".join(row for row in ROWS if row.startswith("mc"))
        all_cores = run_program([str(program), "--rows", monte_carlo_rows, "--rounds", str(args.rounds)])
        load_scaling = os.getloadavg()[0]
        scaling_workers, scaling_ratios = scaling(program, args.flop, args.cpu, args.rounds)

    workers, checks, lines = side_by_side(one_core, args.flop, spawn_column=True)
    if workers != 1:
        sys.exit(f"the one-core run had {workers} workers: the pool does not follow the CPU set")
    print("\n".join(checks))
    print(f"\n## One core (CPU {args.cpu}), {args.rounds} rounds, load average {load:.1f}\n")
    print("| row | quorbind | OMPEval | quorbind x OMPEval (median, range) | cores | without OMPEval's thread start |")
    print("|---|---:|---:|---:|---:|---:|")
    print("\n".join(lines))

    workers, _, lines = side_by_side(all_cores, args.flop, spawn_column=False)
    print(f"\n## All cores: our pool's {workers} workers, OMPEval {workers} threads, load average {load_all:.1f}\n")
    print("| row | quorbind | OMPEval | quorbind x OMPEval (median, range) | cores |\n|---|---:|---:|---:|---:|")
    print("\n".join(lines))

    print(f"\n## RangeEquity, ours alone: time on {scaling_workers} cores / time on one core, "
          f"{args.rounds} rounds, load average {load_scaling:.1f}\n")
    print("| row | ratio (median, range) |\n|---|---:|")
    for row, ratios in scaling_ratios.items():
        print(f"| {ROWS[row].format(flop=args.flop)} | {spread(ratios)} |")


if __name__ == "__main__":
    main()
