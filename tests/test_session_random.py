"""Sessions driven by random actions for many hands, against a model of what each seat put in:
chips are conserved, refused actions change nothing, and no seat is paid more than it is entitled
to: after folding, only the chips nobody matched come back. Sessions misused in random calling
orders are recovered by abort_hand."""

import random

import pytest

from quorbind import ForcedBets, PlayerAction, PlayerNoCell, PokerSession, SeatNoCell, SeatsNoCell, TableNoCell


class Model:
    """The chips of one session as the betting rules move them (button on seat 0)."""

    def __init__(self, stacks, forced):
        self.stacks = list(stacks)  # None: an empty seat
        self.small, self.big, self.ante = forced

    def occupied(self):
        return [s for s, stack in enumerate(self.stacks) if stack is not None]

    def first_occupied_from(self, start):
        n = len(self.stacks)
        return next(i % n for i in range(start, start + n) if self.stacks[i % n] is not None)

    def start_hand(self):
        """Posts the antes and blinds; False when a blind falls on a seat the ante left without chips."""
        n = len(self.stacks)
        self.bets = [0] * n
        self.committed = [0] * n
        self.folded = set()
        occupied = self.occupied()
        for seat in occupied:
            ante = min(self.stacks[seat], self.ante)
            self.stacks[seat] -= ante
            self.committed[seat] += ante
        if len(occupied) >= 3:
            small = 1 % n  # a dead small blind when that seat is empty
            big = self.first_occupied_from(2 % n)
        else:
            small = self.first_occupied_from(0)
            big = self.first_occupied_from(small + 1)
        if self.stacks[small] is not None:
            if self.stacks[small] == 0:
                return False
            self.put_in(small, min(self.stacks[small], self.small))
        if self.stacks[big] == 0:
            return False
        self.put_in(big, min(self.stacks[big], self.big))
        self.street_bet = self.big
        return True

    def refund(self):
        for seat, chips in enumerate(self.committed):
            if self.stacks[seat] is not None:
                self.stacks[seat] += chips

    def put_in(self, seat, chips):
        self.stacks[seat] -= chips
        self.bets[seat] += chips
        self.committed[seat] += chips

    def applied(self, seat, action):
        kind, amount = action.kind(), action.amount()
        if kind == "Fold":
            self.folded.add(seat)
        elif kind == "Call" and self.bets[seat] < self.street_bet:
            self.put_in(seat, min(self.stacks[seat], self.street_bet - self.bets[seat]))
        elif kind in ("Bet", "Raise"):
            self.put_in(seat, amount - self.bets[seat])
            self.street_bet = max(self.street_bet, amount)
        elif kind == "AllIn":
            self.put_in(seat, self.stacks[seat])
            self.street_bet = max(self.street_bet, self.bets[seat])

    def new_street(self):
        self.bets = [0] * len(self.stacks)
        self.street_bet = 0

    def choices(self, rng, seat):
        """Candidate actions for the seat, legal or not; the table decides."""
        stack, bet = self.stacks[seat], self.bets[seat]
        everything = stack + bet
        candidates = [PlayerAction.fold(), PlayerAction.check(), PlayerAction.call(), PlayerAction.call()]
        if everything > 0:
            candidates.append(PlayerAction.bet(rng.randint(1, everything)))
            candidates.append(PlayerAction.raise_(rng.randint(1, everything)))
            candidates.append(PlayerAction.raise_(everything))
            candidates.append(PlayerAction.raise_(min(everything, self.street_bet * 2 + self.big)))
        if everything <= self.street_bet:
            candidates.append(PlayerAction.all_in())  # a short all-in, which only calls
        rng.shuffle(candidates)
        return candidates


def table_for(stacks, forced):
    # An empty seat is one whose player has no name; the chips it holds take no part in any hand.
    seats = [SeatNoCell(PlayerNoCell("" if s is None else f"P{i}", 777 if s is None else s)) for i, s in enumerate(stacks)]
    return TableNoCell.nlh_from_seats(SeatsNoCell(seats), ForcedBets(*forced))


def play_hand(session, model, rng):
    """The hand's winnings and the number of refused actions; None when it could not start."""
    if not model.start_hand():
        with pytest.raises(ValueError, match=r"^Insufficient chips Error$"):
            session.start_hand()
        assert session.abort_hand() == sum(model.committed)
        model.refund()
        return None, 0
    session.start_hand()
    refused = 0
    while True:
        step = session.next_step()
        assert step.kind() != "Failed", step
        if step.kind() == "HandComplete":
            break
        if step.kind() == "StreetAdvanced":
            model.new_street()
            continue
        seat = step.seat()
        assert seat not in model.folded and model.stacks[seat] is not None
        for action in model.choices(rng, seat):
            try:
                session.apply_action(seat, action)
            except ValueError:
                refused += 1
                continue
            model.applied(seat, action)
            break
        else:
            pytest.fail(f"no action was accepted for seat {seat}")
    return session.end_hand(), refused


def check_payout(model, winnings):
    committed = model.committed
    awards = [(w.equity.seats.as_u16(), w.equity.chips) for w in winnings.to_list()]
    assert sum(chips for _, chips in awards) == sum(committed)
    # A folded seat gets back exactly what it put in above every seat still in the hand, and
    # forfeits the rest; from the others a seat wins at most what it matched.
    matched = max(c for t, c in enumerate(committed) if t not in model.folded and model.stacks[t] is not None)
    returned = {t: committed[t] - matched for t in model.folded if committed[t] > matched}
    forfeited = sum(min(committed[t], matched) for t in model.folded)
    for bits, chips in awards:
        assert bin(bits).count("1") == 1
        seat = bits.bit_length() - 1
        assert model.stacks[seat] is not None
        if seat in model.folded:
            assert chips == returned[seat]
        else:
            live = sum(min(c, committed[seat]) for t, c in enumerate(committed) if t not in model.folded)
            assert chips <= live + forfeited
        model.stacks[seat] += chips
    assert returned.keys() <= {bits.bit_length() - 1 for bits, _ in awards}


@pytest.mark.parametrize("seed", range(8))
def test_random_sessions_conserve_chips_and_pay_only_the_entitled(seed):
    rng = random.Random(seed)
    hands = refused = 0
    while hands < 150:
        seats = rng.randint(2, 6)
        stacks = [None if rng.random() < 0.15 else rng.randint(1, 3000) for _ in range(seats)]
        if sum(s is not None for s in stacks) < 2:
            continue
        forced = rng.choice([(5, 10, 0), (50, 100, 0), (25, 50, 0), (5, 10, 5), (50, 100, 25)])
        session = PokerSession(table_for(stacks, forced))
        model = Model(stacks, forced)
        total = sum(s for s in stacks if s is not None)
        while session.count_funded() >= 2 and hands < 150:
            winnings, refused_now = play_hand(session, model, rng)
            hands += 1
            refused += refused_now
            if winnings is None:  # an ante left a blind without chips: the hand was aborted
                assert session.count_funded() == sum(1 for s in model.stacks if s)
                break
            check_payout(model, winnings)
            assert sum(s for s in model.stacks if s is not None) == total
            assert session.count_funded() == sum(1 for s in model.stacks if s)
            busted = [i for i, s in enumerate(model.stacks) if s == 0]
            assert list(session.eliminate_busted()) == busted
            for seat in busted:
                model.stacks[seat] = None
    assert refused > 0  # illegal choices were tried and refused without effect


MISUSE = [PlayerAction.fold(), PlayerAction.check(), PlayerAction.call(), PlayerAction.all_in(), PlayerAction.bet(200),
          PlayerAction.raise_(300)]


def misuse(session, rng, seats, calls):
    """Calls in random order, whether a hand was started or not: starts, steps, actions for the seat
    asked or any other, settlements and eliminations; refusals are ignored."""
    for _ in range(calls):
        op = rng.randrange(6)
        try:
            if op == 0:
                session.start_hand()
            elif op == 1:
                session.next_step()
            elif op == 2:
                session.end_hand()
            elif op == 3:
                session.eliminate_busted()
            else:
                seat = session.next_step().seat()
                session.apply_action(rng.randrange(seats) if seat is None else seat, rng.choice(MISUSE))
        except ValueError:
            pass


@pytest.mark.parametrize("seed", range(4))
def test_abort_recovers_a_session_from_any_misuse(seed):
    # After any calling order, abort_hand (and the elimination of busted players) leaves the
    # session where the next hand starts and settles with its chip audit passing.
    rng = random.Random(seed)
    for _ in range(200):
        seats = rng.randint(2, 5)
        session = PokerSession(table_for([10**6] * seats, (50, 100, rng.choice([0, 10]))))
        misuse(session, rng, seats, 40)
        session.abort_hand()
        session.eliminate_busted()
        if session.count_funded() < 2:
            continue
        session.start_hand()
        while (seat := session.next_actor()) is not None:
            session.apply_action(seat, PlayerAction.call())
        session.end_hand()
        assert session.abort_hand() == 0
