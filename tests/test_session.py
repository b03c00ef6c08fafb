"""Poker sessions: stepping through whole hands, the decision table of next_step and
next_actor, aborting and settling hands, blinds set during a hand, eliminating busted players,
and the texts of the session's values."""

import os

import pytest

from quorbind import (ForcedBets, PlayerAction, PlayerNoCell, PokerSession, SeatNoCell, SeatsNoCell,
                      SessionStep, TableNoCell)


def heads_up(stacks=(1000, 1000)):
    session = PokerSession.heads_up(ForcedBets(50, 100), stacks=stacks)
    session.start_hand()
    return session


def steps_until_complete(session):
    """The kinds of next_step until the hand is complete, answering nothing."""
    kinds = []
    while (step := session.next_step()).kind() != "HandComplete":
        assert step.kind() == "StreetAdvanced", step
        kinds.append(step.kind())
    return kinds


def test_new_session():
    session = PokerSession.heads_up(ForcedBets(50, 100))
    assert session.hand_number == 0 and session.shuffled_deck_str is None
    assert not session.is_hand_in_progress() and session.count_funded() == 2
    assert session.forced_at_hand_start() == ForcedBets(50, 100)
    assert PokerSession.__text_signature__ == "(table)"
    assert repr(session).startswith("<builtins.PokerSession object at ")


def test_heads_up_hand_step_by_step():
    session = heads_up()
    assert session.hand_number == 1 and session.is_hand_in_progress()
    deck = session.shuffled_deck_str.split(" ")
    assert len(deck) == 52 and len(set(deck)) == 52
    assert repr(session.next_step()) == "SessionStep.PlayerToAct(seat=0)"  # the button posts the small blind
    session.apply_action(0, PlayerAction.call())
    assert session.next_step().seat() == 1
    session.apply_action(1, PlayerAction.call())  # nothing to call: applied as a check
    step = session.next_step()
    assert (step.kind(), step.seat(), step.error()) == ("StreetAdvanced", None, None)
    assert repr(session.next_step()) == "SessionStep.PlayerToAct(seat=1)"
    for _ in range(3):
        for seat in (1, 0):
            assert session.next_step().seat() == seat
            session.apply_action(seat, PlayerAction.check())
        if not session.is_hand_complete():
            assert session.next_step().kind() == "StreetAdvanced"
    assert session.is_hand_complete() and session.next_actor() is None
    winnings = session.end_hand()
    assert sum(w.equity.chips for w in winnings.to_list()) == 200
    assert not session.is_hand_in_progress() and session.count_funded() == 2


@pytest.mark.parametrize("players", [[], [("A", 1000)], [("A", 1000), ("", 1000)]])
def test_fewer_than_two_players_is_a_complete_hand(players):
    seats = SeatsNoCell([SeatNoCell(PlayerNoCell(n, c)) for n, c in players])
    session = PokerSession(TableNoCell.nlh_from_seats(seats, ForcedBets(50, 100)))
    assert session.is_hand_complete() and session.next_actor() is None
    assert repr(session.next_step()) == "SessionStep.HandComplete"
    assert session.hand_number == 0 and not session.is_hand_in_progress()


def test_out_of_turn_action_is_refused():
    session = heads_up()
    with pytest.raises(ValueError, match=r"^Table Action Out of Order Error: Invalid action by Seat 1: Fold$"):
        session.apply_action(1, PlayerAction.fold())
    assert session.next_step().seat() == 0


def test_fold_preflop_completes_the_hand():
    session = heads_up()
    session.apply_action(0, PlayerAction.fold())
    assert session.is_hand_complete()
    assert repr(session.next_step()) == "SessionStep.HandComplete"
    winnings = session.end_hand()
    assert repr(winnings.first().equity) == "SeatEquity(chips=150, seats=10)"
    assert winnings.first().hand_rank.value == 0  # won without a showdown


def test_all_in_run_out_takes_one_step_per_street():
    session = heads_up()
    session.apply_action(0, PlayerAction.all_in())
    session.apply_action(1, PlayerAction.call())
    assert steps_until_complete(session) == ["StreetAdvanced"] * 3
    assert sum(w.equity.chips for w in session.end_hand().to_list()) == 2000


def test_next_actor_deals_every_street_of_a_run_out():
    session = heads_up()
    assert session.next_actor() == 0
    session.apply_action(0, PlayerAction.all_in())
    session.apply_action(1, PlayerAction.call())
    assert session.next_actor() is None
    assert session.is_hand_complete() and repr(session.next_step()) == "SessionStep.HandComplete"
    session.end_hand()


def test_end_hand_before_the_hand_is_over():
    session = heads_up()
    with pytest.raises(ValueError, match=r"^Action isn't finished Error$"):
        session.end_hand()
    assert session.is_hand_in_progress()


def test_three_way_side_pot():
    # Stacks 100, 300 and 300: the short stack can win at most the 300 chip main pot.
    table = TableNoCell.nlh_from_seats(
        SeatsNoCell([SeatNoCell(PlayerNoCell(n, s)) for n, s in (("A", 100), ("B", 300), ("C", 300))]),
        ForcedBets(5, 10))
    session = PokerSession(table)
    session.start_hand()
    while (seat := session.next_actor()) is not None:
        session.apply_action(seat, PlayerAction.all_in())
    awards = {w.equity.seats.as_u16(): w.equity.chips for w in session.end_hand().to_list()}
    assert sum(awards.values()) == 700
    assert awards.get(0b001, 0) <= 300
    assert all(chips <= 700 for chips in awards.values())
    assert session.count_funded() == len(awards)


# Seat 3 goes all in facing the big blind of 10: for 15 a short raise of 5, which leaves the
# minimum raise at 10; for 30 and 45 full raises of 20 and 35, which set it.
ALL_IN_RAISES = [(15, 25), (30, 50), (45, 80)]
ALL_IN_SENDERS = {"all_in": lambda stack: PlayerAction.all_in(), "raise_": PlayerAction.raise_,
                  "bet": PlayerAction.bet}


@pytest.mark.parametrize("sender", ALL_IN_SENDERS)
@pytest.mark.parametrize("stack, smallest_raise_to", ALL_IN_RAISES)
def test_an_all_in_raise_counts_the_same_however_it_is_sent(sender, stack, smallest_raise_to):
    seats = SeatsNoCell([SeatNoCell(PlayerNoCell(f"P{i}", s)) for i, s in enumerate([1000, 1000, 1000, stack])])
    session = PokerSession(TableNoCell.nlh_from_seats(seats, ForcedBets(5, 10)))
    session.start_hand()
    assert session.next_actor() == 3
    session.apply_action(3, ALL_IN_SENDERS[sender](stack))
    assert session.next_actor() == 0
    with pytest.raises(ValueError, match=r"^Insufficient increment Error$"):
        session.apply_action(0, PlayerAction.raise_(smallest_raise_to - 1))
    session.apply_action(0, PlayerAction.raise_(smallest_raise_to))


# Four seats with blinds 5/10 check and call to the flop, where seat 1 bets its last 7 chips and
# seat 2 raises to 10, keeping chips (stack 1000) or all in (stack 20). Either way the raise to 10
# completes a full bet, so the smallest raise-to after it is 20, never the 13 of a raise of 3.
@pytest.mark.parametrize("seat_2_stack", [1000, 20])
def test_completing_a_short_bet_keeps_the_minimum_raise(seat_2_stack):
    stacks = [1000, 17, seat_2_stack, 1000]
    seats = SeatsNoCell([SeatNoCell(PlayerNoCell(f"p{i}", s)) for i, s in enumerate(stacks)])
    session = PokerSession(TableNoCell.nlh_from_seats(seats, ForcedBets(5, 10)))
    session.start_hand()
    plan = [(3, PlayerAction.call()), (0, PlayerAction.call()), (1, PlayerAction.call()),
            (2, PlayerAction.check()), (1, PlayerAction.bet(7)), (2, PlayerAction.raise_(10))]
    for seat, action in plan:
        assert session.next_actor() == seat
        session.apply_action(seat, action)
    assert session.next_actor() == 3
    for short in (13, 19):
        with pytest.raises(ValueError, match=r"^Insufficient increment Error$"):
            session.apply_action(3, PlayerAction.raise_(short))
    session.apply_action(3, PlayerAction.raise_(20))
    assert session.next_actor() == 0
    with pytest.raises(ValueError, match=r"^Insufficient increment Error$"):
        session.apply_action(0, PlayerAction.raise_(29))
    session.apply_action(0, PlayerAction.raise_(30))


def test_dead_small_blind_and_fixed_button():
    seats = SeatsNoCell([SeatNoCell(PlayerNoCell(n, 1000)) for n in ("A", "", "C", "D")])
    session = PokerSession(TableNoCell.nlh_from_seats(seats, ForcedBets(50, 100)))
    for _ in range(2):  # the button stays on seat 0, so every hand has the same blinds
        session.start_hand()
        assert session.next_actor() == 3
        session.apply_action(3, PlayerAction.fold())
        session.apply_action(0, PlayerAction.fold())
        winnings = session.end_hand()
        assert repr(winnings.first().equity) == "SeatEquity(chips=100, seats=100)"  # no small blind was posted


@pytest.mark.parametrize("abort", [False, True])
def test_empty_seat_with_chips_posts_no_ante(abort):
    # Seat 1's player has no name, so the seat is empty; the chips left in it must stay out of
    # every hand, from the first one on.
    seats = SeatsNoCell([SeatNoCell(PlayerNoCell(n, 1000)) for n in ("A", "", "B", "C")])
    session = PokerSession(TableNoCell.nlh_from_seats(seats, ForcedBets(5, 10, 5)))
    for _ in range(2):
        session.start_hand()  # antes from seats 0, 2 and 3; a dead small blind; the big blind seat 2
        if abort:
            assert session.abort_hand() == 25
            continue
        while (seat := session.next_actor()) is not None:
            session.apply_action(seat, PlayerAction.fold())
        winnings = session.end_hand()
        assert repr(winnings.first().equity) == "SeatEquity(chips=25, seats=100)"


def test_abort_after_the_blinds_refunds_them():
    session = heads_up()
    assert session.abort_hand() == 150
    assert not session.is_hand_in_progress() and session.count_funded() == 2
    session.start_hand()
    assert session.hand_number == 2 and session.next_step().seat() == 0


def test_abort_without_a_hand_changes_nothing():
    session = PokerSession.heads_up(ForcedBets(50, 100))
    assert session.abort_hand() == 0
    session.start_hand()
    session.apply_action(0, PlayerAction.fold())
    session.end_hand()
    assert session.abort_hand() == 0
    assert session.hand_number == 1 and session.count_funded() == 2


@pytest.mark.parametrize("seats, before", [
    (2, ["fold"]),
    (3, ["fold", "fold"]),
    (3, ["check", "fold"]),
])
def test_abort_readies_seats_folded_outside_a_hand(seats, before):
    # Actions taken before any hand leave a seat folded with nothing committed: the start fails
    # on it, and the abort, which has no chips to give back, must still ready the seats.
    table = TableNoCell.nlh_from_seats(SeatsNoCell([SeatNoCell(PlayerNoCell(f"P{i}", 1000)) for i in range(seats)]),
                                       ForcedBets(50, 100))
    session = PokerSession(table)
    for kind in before:
        session.apply_action(session.next_step().seat(), getattr(PlayerAction, kind)())
    with pytest.raises(ValueError, match=r"^Invalid Table Action Error$"):
        session.start_hand()
    assert session.abort_hand() == 0
    session.start_hand()
    assert session.hand_number == 1
    while (seat := session.next_actor()) is not None:
        session.apply_action(seat, PlayerAction.call())
    assert sum(w.equity.chips for w in session.end_hand().to_list()) == 100 * seats
    assert session.count_funded() == seats and session.abort_hand() == 0


def test_failed_start_is_abandoned_with_its_chips_returned():
    session = PokerSession.heads_up(ForcedBets(50, 100), stacks=(1000, 0))
    with pytest.raises(ValueError, match=r"^Insufficient chips Error$"):
        session.start_hand()
    assert session.hand_number == 0 and session.shuffled_deck_str is not None
    with pytest.raises(ValueError, match=r"^Action isn't finished Error$"):
        session.eliminate_busted()  # the small blind is still out
    assert session.abort_hand() == 50
    assert session.eliminate_busted() == b"\x01" and session.count_funded() == 1


def test_abort_resets_a_hand_played_on_after_a_start_that_posted_nothing():
    # The small blind falls on seat 1, which has no chips: the start fails before any chip moves.
    # Stepping on regardless deals the flop; the abort must still put every card back.
    seats = SeatsNoCell([SeatNoCell(PlayerNoCell(n, c)) for n, c in (("A", 1000), ("B", 0), ("C", 1000))])
    session = PokerSession(TableNoCell.nlh_from_seats(seats, ForcedBets(50, 100)))
    with pytest.raises(ValueError, match=r"^Insufficient chips Error$"):
        session.start_hand()
    while (step := session.next_step()).kind() == "PlayerToAct":
        session.apply_action(step.seat(), PlayerAction.check())
    assert step.kind() == "StreetAdvanced" and session.hand_number == 0
    with pytest.raises(ValueError, match=r"^Action isn't finished Error$"):
        session.eliminate_busted()
    assert session.abort_hand() == 0
    assert session.eliminate_busted() == b"\x01"
    session.start_hand()
    assert len(session.shuffled_deck_str.split(" ")) == 52  # the flop went back into the deck


def resident_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


@pytest.mark.skipif(not os.path.exists("/proc/self/statm"), reason="reads the resident size from /proc")
def test_long_session_runs_in_flat_memory():
    # Each hand logs a few kilobytes; one session must keep only the hand in play.
    session = PokerSession.heads_up(ForcedBets(1, 2), stacks=(10**15, 10**15))
    call, fold = PlayerAction.call(), PlayerAction.fold()

    def play(hands):
        for hand in range(hands):
            session.start_hand()
            while (seat := session.next_actor()) is not None:
                session.apply_action(seat, fold if hand % 3 == 0 else call)
            session.end_hand()

    play(1000)
    before = resident_bytes()
    play(30000)
    assert resident_bytes() - before < 8 << 20  # the whole log would be some 60 MB
    assert session.hand_number == 31000


def test_set_blinds_during_a_hand_waits_for_the_next():
    session = heads_up()
    session.set_blinds(ForcedBets(100, 200))
    assert session.forced_at_hand_start() == ForcedBets(50, 100)
    session.apply_action(0, PlayerAction.fold())
    assert session.end_hand().first().equity.chips == 150  # this hand's blinds
    assert session.forced_at_hand_start() == ForcedBets(50, 100)
    session.start_hand()
    assert session.forced_at_hand_start() == ForcedBets(100, 200)
    session.apply_action(0, PlayerAction.fold())
    assert session.end_hand().first().equity.chips == 300
    session.set_blinds(ForcedBets(1, 2))  # between hands: at once
    session.start_hand()
    assert session.forced_at_hand_start() == ForcedBets(1, 2)


def test_eliminate_busted():
    session = heads_up(stacks=(1000, 300))
    session.apply_action(0, PlayerAction.all_in())
    session.apply_action(1, PlayerAction.call())
    with pytest.raises(ValueError, match=r"^Action isn't finished Error$"):
        session.eliminate_busted()  # during the hand the all-in seat still holds chips in the pot
    session.next_actor()
    winnings = session.end_hand()
    busted = session.eliminate_busted()
    if any(w.equity.seats.contains(1) for w in winnings.to_list()):  # seat 1 doubled up (or split)
        assert busted == b"" and session.count_funded() == 2
    else:
        assert busted == b"\x01" and session.count_funded() == 1
        assert session.eliminate_busted() == b""


def test_busted_seat_is_not_dealt_in():
    seats = SeatsNoCell([SeatNoCell(PlayerNoCell(n, s)) for n, s in (("A", 100), ("B", 0), ("C", 100), ("D", 100))])
    session = PokerSession(TableNoCell.nlh_from_seats(seats, ForcedBets(5, 10)))
    assert session.count_funded() == 3
    assert session.eliminate_busted() == b"\x01"
    session.start_hand()
    acted = set()
    while (seat := session.next_actor()) is not None:
        acted.add(seat)
        session.apply_action(seat, PlayerAction.fold())
    assert 1 not in acted
    session.end_hand()


def test_player_actions():
    assert PlayerAction.bet(5) == PlayerAction.bet(5)
    assert not (PlayerAction.bet(5) == PlayerAction.raise_(5)) and PlayerAction.bet(5) != PlayerAction.bet(6)
    assert PlayerAction.fold() != PlayerAction.check() and PlayerAction.fold() != "Fold"
    with pytest.raises(TypeError):
        PlayerAction.fold() < PlayerAction.check()
    with pytest.raises(TypeError):
        hash(PlayerAction.fold())
    with pytest.raises(TypeError):
        PlayerAction()
    texts = [(repr(a), a.kind(), a.amount()) for a in (PlayerAction.fold(), PlayerAction.check(), PlayerAction.call(),
                                                       PlayerAction.bet(300), PlayerAction.raise_(300),
                                                       PlayerAction.all_in())]
    assert texts == [("PlayerAction.Fold", "Fold", None), ("PlayerAction.Check", "Check", None),
                     ("PlayerAction.Call", "Call", None), ("PlayerAction.Bet(300)", "Bet", 300),
                     ("PlayerAction.Raise(300)", "Raise", 300), ("PlayerAction.AllIn", "AllIn", None)]
    with pytest.raises(OverflowError):
        PlayerAction.bet(-1)


def test_session_steps_have_no_constructor():
    with pytest.raises(TypeError):
        SessionStep()


@pytest.mark.parametrize("kwargs, error, message", [
    ({"stacks": (500, 1500, 10)}, ValueError, "expected tuple of length 2, but got tuple of length 3"),
    ({"names": ("A",)}, ValueError, "expected tuple of length 2, but got tuple of length 1"),
    ({"stacks": [500, 1500]}, TypeError, None),
    ({"stacks": (500, -1)}, OverflowError, None),
])
def test_heads_up_arguments(kwargs, error, message):
    with pytest.raises(error) as raised:
        PokerSession.heads_up(ForcedBets(50, 100), **kwargs)
    if message:
        assert str(raised.value) == message


def test_session_copies_its_table():
    table = TableNoCell.heads_up(ForcedBets(50, 100), stacks=(500, 1500))
    session = PokerSession(table)
    session.start_hand()
    assert table.seats().are_clear() and table.seats().total_chip_count() == 2000
    with pytest.raises(TypeError):
        PokerSession(table.seats())
    with pytest.raises(OverflowError):
        session.apply_action(256, PlayerAction.fold())
    with pytest.raises(TypeError):
        session.apply_action(0, "fold")
