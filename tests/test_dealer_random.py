"""Dealers driven by random requests, legal or not, for many hands: every refusal is a
ValueError, chips are conserved through every hand, and every hand can still be played to its
end."""

import random

import pytest

from quorbind import Dealer, ForcedBets, Player


@pytest.fixture(autouse=True)
def quiet_table_dumps(capfd):
    """start_hand prints the table on the process's standard output; keep it out of the report."""
    yield
    capfd.readouterr()


def random_request(dealer, rng, seats):
    seat = dealer.next_to_act() if rng.random() < 0.85 else rng.randrange(seats + 1)
    amount = rng.choice([0, 10, 100, rng.randint(1, 5000), 2**64 - 1])
    request = rng.choice(["bet", "raise_to", "call", "check", "all_in", "fold", "advance_street", "end_hand"])
    if request in ("bet", "raise_to"):
        getattr(dealer, request)(seat, amount)
    elif request in ("advance_street", "end_hand"):
        getattr(dealer, request)()
    else:
        getattr(dealer, request)(seat)


def finish_hand(dealer):
    """Plays the hand to its end with the least action: end it, else deal on, else check or call, else fold."""
    for _ in range(200):
        for attempt in (dealer.end_hand, dealer.advance_street, lambda: dealer.check(dealer.next_to_act()),
                        lambda: dealer.call(dealer.next_to_act()), lambda: dealer.fold(dealer.next_to_act())):
            try:
                attempt()
            except ValueError:
                continue
            break
        else:
            pytest.fail("no request moved the hand on")
        if not dealer.is_hand_in_progress():
            return
    pytest.fail("the hand did not end")


def stacks_of(dealer, seats):
    return [dealer.chips_at(seat) for seat in range(seats)]


@pytest.mark.parametrize("seed", range(6))
def test_random_requests_conserve_chips_and_never_stick(seed):
    rng = random.Random(seed)
    seats = rng.randint(2, 10)
    dealer = Dealer(rng.choice([ForcedBets(5, 10), ForcedBets(50, 100), ForcedBets(1, 2)]), seats)
    total = 0
    for seat in range(seats):
        if rng.random() < 0.8:
            chips = rng.choice([0, rng.randint(1, 50), rng.randint(1, 3000)])
            dealer.seat_player_at(Player(f"P{seat}", chips), seat)
            total += chips
    for _ in range(60):
        before = stacks_of(dealer, seats)
        try:
            dealer.start_hand()
        except ValueError as error:
            assert str(error) in ("NotEnoughPlayers", "TableError(InsufficientChips)", "TableError(InvalidTableAction)")
            assert stacks_of(dealer, seats) == before and dealer.pot() == 0
            # A player without chips on a blind, or too few players: seat a funded newcomer in the
            # place of a player without chips.
            empty = [seat for seat in range(seats) if dealer.chips_at(seat) == 0]
            if not empty:
                break
            total -= dealer.remove_player(empty[0]).chips()
            dealer.seat_player_at(Player("N", 1000), empty[0])
            total += 1000
            continue
        for _ in range(rng.randint(0, 60)):
            try:
                random_request(dealer, rng, seats)
            except ValueError:
                pass
            if not dealer.is_hand_in_progress():
                break
            assert sum(stacks_of(dealer, seats)) + dealer.pot() <= total
        if dealer.is_hand_in_progress():
            finish_hand(dealer)
        assert sum(stacks_of(dealer, seats)) == total and dealer.pot() == 0
