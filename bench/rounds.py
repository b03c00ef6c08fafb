"""Side-by-side measurement shared by the benchmarks: a command pinned to one CPU, and interleaved
rounds of two sides giving one ratio per round."""


def pinned(command, cpu):
    """The command run on one CPU (taskset) when cpu is given."""
    return (["taskset", "-c", str(cpu)] if cpu is not None else []) + command


def interleaved_ratios(ours, peer, rounds):
    """Per round, the peer's time over ours (how many times faster we are), the two measured back to
    back, ours first in even rounds and second in odd ones; ours and peer return seconds."""
    ratios = []
    for turn in range(rounds):
        if turn % 2 == 0:
            mine = ours()
            theirs = peer()
        else:
            theirs = peer()
            mine = ours()
        ratios.append(theirs / mine)
    return ratios
