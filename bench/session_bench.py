"""Complete six-seat No Limit Hold'em hands through PokerSession from Python, against pokerkit's
No Limit Texas Hold'em state machine playing the same scripted hands in the same run.

    PYTHONPATH=build-<name>/python python bench/session_bench.py [--cpu N] [--rounds N]

pokerkit is optional: install it into a throwaway virtual environment (pip install pokerkit) and
run this script with that environment's interpreter; without it only PokerSession is timed.

Every hand: blinds 50/100, stacks of 1,000,000, a fresh shuffle and deal, then the same 14 decisions
(a raise, calls and folds preflop, a bet and a call on the flop, checks on the turn, a bet and a
call on the river) and a two-player showdown with the payout. PokerSession plays the hands on one
session (a new one every 500 hands), and also with a new session per hand; pokerkit
creates one state per hand, its way of playing a hand, with every dealing step automated. Both run
on one CPU (--cpu); the ratios are the medians of per-round ratios from interleaved rounds,
alternating which side goes first.
"""

import argparse
import os
import statistics
import time

from quorbind import ForcedBets, PlayerAction, PlayerNoCell, PokerSession, SeatNoCell, SeatsNoCell, TableNoCell
from rounds import interleaved_ratios

SEATS = 6
STACK = 1_000_000  # deep enough for 500 hands of the script on one session
SMALL, BIG = 50, 100

# The decisions of one hand in the order the players act: (kind, amount). Preflop under the gun
# raises to 300, the cutoff and the big blind call; on the flop the big blind checks, under the
# gun bets 400, the cutoff calls and the big blind folds; two checks on the turn; on the river a
# bet of 1,000 and a call.
SCRIPT = [
    ("raise", 300), ("fold", 0), ("call", 0), ("fold", 0), ("fold", 0), ("call", 0),
    ("check", 0), ("bet", 400), ("call", 0), ("fold", 0),
    ("check", 0), ("check", 0),
    ("bet", 1000), ("call", 0),
]


def new_session():
    seats = SeatsNoCell([SeatNoCell(PlayerNoCell(f"P{i}", STACK)) for i in range(SEATS)])
    return PokerSession(TableNoCell.nlh_from_seats(seats, ForcedBets(SMALL, BIG)))


SESSION_ACTIONS = [
    PlayerAction.raise_(amount) if kind == "raise" else PlayerAction.bet(amount) if kind == "bet"
    else PlayerAction.fold() if kind == "fold" else PlayerAction.call()  # a call with nothing to call checks
    for kind, amount in SCRIPT
]


def play_session_hand(session):
    session.start_hand()
    actions = iter(SESSION_ACTIONS)
    while True:
        step = session.next_step()
        kind = step.kind()
        if kind == "PlayerToAct":
            session.apply_action(step.seat(), next(actions))
        elif kind == "HandComplete":
            if next(actions, None) is not None:
                raise RuntimeError("the hand ended before the script")
            session.end_hand()
            return
        elif kind != "StreetAdvanced":
            raise RuntimeError(f"unexpected step {step!r}")


def session_hands_per_second(hands, fresh_session):
    session = None
    start = time.perf_counter()
    for hand in range(hands):
        if fresh_session or hand % 500 == 0:
            session = new_session()
        play_session_hand(session)
    return hands / (time.perf_counter() - start)


def pokerkit_hands_per_second(hands):
    try:
        from pokerkit import Automation, NoLimitTexasHoldem
    except ImportError:
        return None
    automations = (
        Automation.ANTE_POSTING, Automation.BET_COLLECTION, Automation.BLIND_OR_STRADDLE_POSTING,
        Automation.CARD_BURNING, Automation.HOLE_DEALING, Automation.BOARD_DEALING,
        Automation.HOLE_CARDS_SHOWING_OR_MUCKING, Automation.HAND_KILLING, Automation.CHIPS_PUSHING,
        Automation.CHIPS_PULLING,
    )
    start = time.perf_counter()
    for _ in range(hands):
        state = NoLimitTexasHoldem.create_state(automations, True, 0, (SMALL, BIG), BIG, (STACK,) * SEATS, SEATS)
        for kind, amount in SCRIPT:
            if kind in ("raise", "bet"):
                state.complete_bet_or_raise_to(amount)
            elif kind == "fold":
                state.fold()
            else:
                state.check_or_call()
        if state.status:
            raise RuntimeError("pokerkit did not finish the scripted hand")
    return hands / (time.perf_counter() - start)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)), help="the CPU to run on")
    parser.add_argument("--rounds", type=int, default=5, help="interleaved rounds against pokerkit")
    args = parser.parse_args()
    os.sched_setaffinity(0, {args.cpu})
    reused = max(session_hands_per_second(20_000, False) for _ in range(3))
    fresh = max(session_hands_per_second(20_000, True) for _ in range(3))
    print(f"one core (CPU {args.cpu}), load average {os.getloadavg()[0]:.1f}")
    print(f"PokerSession, one session:        {reused:10,.0f} hands/s ({1e6 / reused:.1f} us/hand)")
    print(f"PokerSession, new session a hand: {fresh:10,.0f} hands/s ({1e6 / fresh:.1f} us/hand)")
    peer = pokerkit_hands_per_second(1_000)
    if peer is None:
        print("pokerkit is not installed: no peer figure")
        return
    print(f"pokerkit NoLimitTexasHoldem:      {peer:10,.0f} hands/s ({1e6 / peer:.1f} us/hand)")
    for name, fresh_session in (("one session", False), ("new session a hand", True)):
        # Seconds per hand on both sides, so each ratio is our rate over the peer's.
        ratios = interleaved_ratios(lambda: 1 / session_hands_per_second(20_000, fresh_session),
                                    lambda: 1 / pokerkit_hands_per_second(1_000), args.rounds)
        print(f"PokerSession x pokerkit, {name}: {statistics.median(ratios):.0f} "
              f"({min(ratios):.0f}-{max(ratios):.0f}), median of {args.rounds} interleaved rounds")


if __name__ == "__main__":
    main()
