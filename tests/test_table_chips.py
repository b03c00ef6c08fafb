"""No chip ever leaves the table: chips nobody matched go back to the seat that folded them, only
seats still in the hand share a pot whatever the calling order, and chip totals that a table
could not count are refused."""

import random

import pytest

from quorbind import Dealer, ForcedBets, Player, PlayerAction, PlayerNoCell, PokerSession, SeatNoCell, SeatsNoCell, TableNoCell

FOLD, CALL, CHECK, ALL_IN = PlayerAction.fold(), PlayerAction.call(), PlayerAction.check(), PlayerAction.all_in()


def session_of(stacks, forced):
    """A session over seats of these stacks; None is an empty seat."""
    seats = [SeatNoCell(PlayerNoCell("" if s is None else f"P{i}", s or 0)) for i, s in enumerate(stacks)]
    return PokerSession(TableNoCell.nlh_from_seats(SeatsNoCell(seats), ForcedBets(*forced)))


def awards(winnings):
    """{seat: chips} of the Winnings; a seat has one record."""
    out = {}
    for win in winnings.to_list():
        bits = win.equity.seats.as_u16()
        assert bin(bits).count("1") == 1
        out[bits.bit_length() - 1] = win.equity.chips
    assert len(out) == len(winnings.to_list())
    return out


def play_out(session, actions):
    """Applies actions[seat] to every seat asked to act; returns the hand's awards."""
    while (seat := session.next_actor()) is not None:
        session.apply_action(seat, actions[seat])
    return awards(session.end_hand())


# ---- a fold forfeits only chips that were matched ----------------------------------------------


@pytest.mark.parametrize(
    "stacks, forced, actions, returned, live_share",
    [
        # The short small blind is all in; the big blind folds 100 against 30 and takes 70 back.
        ((30, 1000), (50, 100), {1: FOLD}, {1: 70}, 60),
        # Two short seats all in for 40 and 30; the big blind folds 100 and takes 60 back.
        ((40, 30, 1000), (50, 100), {0: ALL_IN, 2: FOLD}, {2: 60}, 110),
        # With antes: the folded 5 + 100 against the 5 + 15 of the all-in seat.
        ((20, 5000), (50, 100, 5), {1: FOLD}, {1: 85}, 40),
        # Two folds: the big blind's excess comes back, the seat that folded nothing gets nothing.
        ((40, 30, 1000, 1000), (50, 100), {3: FOLD, 0: ALL_IN, 2: FOLD}, {2: 60}, 110),
        # A fold that put in less than the live seats returns nothing.
        ((1000, 1000, 1000), (50, 100), {0: CALL, 1: FOLD, 2: CHECK}, {}, 250),
    ],
)
def test_session_fold_gets_back_what_nobody_matched(stacks, forced, actions, returned, live_share):
    session = session_of(stacks, forced)
    session.start_hand()
    won = play_out(session, actions)
    folded = {seat for seat, action in actions.items() if action == FOLD}
    assert {seat: won[seat] for seat in folded if seat in won} == returned
    assert sum(chips for seat, chips in won.items() if seat not in folded) == live_share
    assert session.abort_hand() == 0  # settled: nothing left committed


@pytest.mark.parametrize("folder_acts_first", [True, False])
def test_dealer_fold_against_a_short_all_in(folder_acts_first):
    # Heads-up the button posts the small blind: 50 from the 1000 stack or 30 all in from the other.
    stacks = (30, 1000) if folder_acts_first else (1000, 30)
    dealer = Dealer(ForcedBets(50, 100), 2)
    for stack in stacks:
        dealer.seat_player(Player(f"P{stack}", stack))
    dealer.start_hand()
    folder = next(seat for seat in (0, 1) if stacks[seat] == 1000)
    assert dealer.next_to_act() == folder
    logged = len(dealer.event_log().entries())
    dealer.fold(folder)
    won = awards(dealer.end_hand())
    short = 1 - folder
    if folder_acts_first:  # 50 folded against 30: 20 back, 30 + 30 to the short stack
        assert won == {short: 60, folder: 20}
    else:  # the button's 100-chip big blind is folded against 30: 70 back
        assert won == {short: 60, folder: 70}
    assert (dealer.chips_at(short), dealer.chips_at(folder)) == (60, 970)
    # The returned chips are logged as uncalled chips are, right after the end of the hand.
    entries = [str(entry) for entry in dealer.event_log().entries()[logged:]]
    at = entries.index("End Hand")
    assert entries[at + 1 : at + 3] == [f"Seat {folder} wins side pot of {won[folder]}", "Table reset for next hand"]


# ---- only seats still in the hand share a pot ---------------------------------------------------


@pytest.mark.parametrize(
    "stacks, forced, actions, want",
    [
        # No hand started: a bet and a call checked down without cards, beside an empty seat.
        ((100, 100, None), (5, 10), [PlayerAction.bet(20), CALL], {0: 20, 1: 20}),
        # The same with all-in stakes that differ: layers instead of one pot.
        ((100, 50, None), (5, 10), [ALL_IN, ALL_IN], {0: 100, 1: 50}),
        # A folded seat shares nothing.
        ((100, 100, 100), (5, 10), [PlayerAction.bet(20), FOLD, CALL], {0: 20, 2: 20}),
    ],
)
def test_actions_without_a_started_hand_pay_only_live_seats(stacks, forced, actions, want):
    session = session_of(stacks, forced)
    for action in actions:
        session.apply_action(session.next_actor(), action)
    assert play_out(session, {seat: CHECK for seat in range(len(stacks))}) == want


def test_actions_after_a_failed_start_pay_only_live_seats():
    # The ante takes seat 1's last chips, so its small blind cannot be posted.
    session = session_of((None, 3, 12), (1, 2, 3))
    with pytest.raises(ValueError, match="^Insufficient chips Error$"):
        session.start_hand()
    assert session.next_actor() == 2
    session.apply_action(2, CALL)
    assert session.next_actor() is None
    assert awards(session.end_hand()) == {1: 3, 2: 3}


# ---- chip totals beyond 64 bits are refused ------------------------------------------------------

MAX = 2**64 - 1


@pytest.mark.parametrize("stacks", [(2**63 + 5, 2**63 + 5), (MAX, 1), (1, MAX), (MAX, MAX)])
def test_dealer_refuses_a_seating_the_table_could_not_count(stacks):
    dealer = Dealer(ForcedBets(50, 100), 3)
    dealer.seat_player(Player("A", stacks[0]))
    refused = Player("B", stacks[1])
    with pytest.raises(ValueError, match=r"^TableError\(TableFull\)$"):
        dealer.seat_player(refused)
    with pytest.raises(ValueError, match=r"^TableError\(TableFull\)$"):
        dealer.seat_player_at(refused, 2)
    assert refused.chips() == stacks[1]
    assert [dealer.chips_at(seat) for seat in range(3)] == [stacks[0], 0, 0]


def plain_table(stacks):
    seats = SeatsNoCell([SeatNoCell(PlayerNoCell(f"P{i}", s)) for i, s in enumerate(stacks)])
    return TableNoCell.nlh_from_seats(seats, ForcedBets(50, 100))


TABLE_BUILDERS = {
    "nlh_from_seats": plain_table,
    "TableNoCell.heads_up": lambda stacks: TableNoCell.heads_up(ForcedBets(50, 100), stacks=stacks),
    "PokerSession.heads_up": lambda stacks: PokerSession.heads_up(ForcedBets(50, 100), stacks=stacks),
}


@pytest.mark.parametrize("builder", TABLE_BUILDERS)
@pytest.mark.parametrize("stacks, builds", [((2**63 + 5, 2**63 + 5), False), ((MAX, 1), False), ((1, MAX), False),
                                            ((MAX - 1, 1), True), ((1, MAX - 1), True)])
def test_no_table_or_session_holds_chips_it_could_not_count(builder, stacks, builds):
    if not builds:
        with pytest.raises(ValueError, match="^Table Full Error$"):
            TABLE_BUILDERS[builder](stacks)
        return
    built = TABLE_BUILDERS[builder](stacks)
    session = built if isinstance(built, PokerSession) else PokerSession(built)
    session.start_hand()
    assert sum(play_out(session, {0: ALL_IN, 1: ALL_IN}).values()) == MAX


def test_only_occupied_seats_count_toward_the_limit():
    # The chips of a seat without a player take no part, so they do not count; a third player's do.
    nobody = SeatNoCell(PlayerNoCell("", 5))
    TableNoCell.nlh_from_seats(SeatsNoCell([SeatNoCell(PlayerNoCell("A", MAX)), nobody]), ForcedBets(50, 100))
    with pytest.raises(ValueError, match="^Table Full Error$"):
        plain_table((2**63, 2**63 - 1, 1))


@pytest.mark.parametrize(
    "stacks, total",
    [((2**63 + 5, 2**63 + 5, 7), 2**64 + 17), ((MAX, MAX, MAX), 3 * MAX), ((MAX, None, 1), 2**64), ((MAX, 0), MAX)],
)
def test_seats_count_chips_beyond_64_bits_exactly(stacks, total):
    seats = [SeatNoCell(PlayerNoCell("" if s is None else f"P{i}", s or 0)) for i, s in enumerate(stacks)]
    assert SeatsNoCell(seats).total_chip_count() == total


def test_the_largest_total_plays_and_is_paid_in_full():
    dealer = Dealer(ForcedBets(50, 100), 2)
    dealer.seat_player(Player("A", MAX - 1000))
    dealer.seat_player(Player("B", 1000))
    dealer.start_hand()
    dealer.all_in(1)  # the button, on the small blind
    dealer.call(0)
    for _ in range(3):
        dealer.advance_street()
        dealer.check(0)
    won = dealer.end_hand()
    assert sum(win.equity.chips for win in won.to_list()) == 2000
    assert dealer.chips_at(0) + dealer.chips_at(1) == MAX and dealer.pot() == 0

    session = PokerSession.heads_up(ForcedBets(50, 100), stacks=(MAX - 1, 1))
    session.start_hand()
    # Every chip went in, the uncalled ones included, and every chip comes back.
    assert sum(play_out(session, {0: ALL_IN, 1: ALL_IN}).values()) == MAX


# ---- soak: random calls, misuse included, never lose or make a chip ------------------------------

DEALER_CALLS = ["seat", "remove", "start", "start", "advance", "end", "ready", "fold", "check", "call", "call", "bet",
                "raise_to", "all_in"]


def dealer_call(dealer, rng, seats, name):
    seat = dealer.next_to_act() if rng.random() < 0.7 else rng.randrange(seats + 1)
    if name == "seat":
        return dealer.seat_player(Player(f"P{rng.randrange(10**6)}", rng.randrange(3000)))
    if name == "remove":
        return dealer.remove_player(seat)
    if name in ("start", "advance", "end"):
        return {"start": dealer.start_hand, "advance": dealer.advance_street, "end": dealer.end_hand}[name]()
    if name in ("bet", "raise_to"):
        return getattr(dealer, name)(seat, rng.randrange(3000))
    return getattr(dealer, name)(seat)


@pytest.mark.parametrize("seed", range(3))
def test_dealer_soak_reads_back_every_chip(seed, capfd):
    rng = random.Random(seed)
    for _ in range(25):
        seats = rng.randint(2, 6)
        dealer = Dealer(ForcedBets(*rng.choice([(5, 10), (50, 100), (25, 50, 10)])), seats)
        total = 0
        for _ in range(150):
            name = rng.choice(DEALER_CALLS)
            try:
                result, done = dealer_call(dealer, rng, seats, name), True
            except ValueError as error:
                assert "Chip audit" not in str(error)
                result, done = None, False
            if done and name == "seat":
                total += dealer.chips_at(result)
            if done and name == "remove":
                total -= result.total_chips()
            on_table = sum(dealer.chips_at(seat) for seat in range(seats)) + dealer.pot()
            # Only the street's bets are not read back: none between hands or right after a street.
            if not dealer.is_hand_in_progress() or (done and name == "advance"):
                assert on_table == total
            else:
                assert on_table <= total
            if not dealer.is_hand_in_progress():
                assert dealer.pot() == 0
        capfd.readouterr()  # the table printed at every start


SESSION_CALLS = ["start", "step", "actor", "end", "abort", "eliminate", "blinds", "act", "act", "act", "act"]
ACTIONS = [FOLD, CHECK, CALL, ALL_IN, PlayerAction.bet(200), PlayerAction.raise_(300), PlayerAction.bet(3000)]


def session_call(session, rng, seats, name):
    if name == "start":
        session.start_hand()
    elif name == "step":
        session.next_step()
    elif name == "actor":
        session.next_actor()
    elif name == "end":
        session.end_hand()
    elif name == "abort":
        session.abort_hand()
    elif name == "eliminate":
        session.eliminate_busted()
    elif name == "blinds":
        session.set_blinds(ForcedBets(*rng.choice([(5, 10), (50, 100), (25, 50, 10)])))
    else:
        seat = session.next_step().seat()
        session.apply_action(rng.randrange(seats) if seat is None or rng.random() < 0.3 else seat, rng.choice(ACTIONS))


def read_back_session_chips(session, seats):
    """Every chip of the session, paid out by a hand in which every funded seat goes all in."""
    session.abort_hand()
    session.eliminate_busted()
    if session.count_funded() < 2:
        return None
    session.set_blinds(ForcedBets(1, 2))
    session.start_hand()
    return sum(play_out(session, {seat: ALL_IN for seat in range(seats)}).values())


def small_stacks(rng, seats):
    return [None if rng.random() < 0.2 else rng.randint(1, 3000) for _ in range(seats)]


def stacks_of_the_largest_total(rng, seats):
    """2^64 - 1 chips split at random, from one seat holding nearly all to even halves."""
    cuts = sorted(rng.choice([rng.randrange(MAX), rng.randrange(5000), MAX - rng.randrange(5000)])
                  for _ in range(seats - 1))
    return [high - low for low, high in zip([0, *cuts], [*cuts, MAX])]


# At the largest total, misuse moves the chips about but never makes more: no count wraps.
@pytest.mark.parametrize("stacks_for", [small_stacks, stacks_of_the_largest_total])
@pytest.mark.parametrize("seed", range(3))
def test_session_soak_reads_back_every_chip(seed, stacks_for):
    rng = random.Random(seed)
    read = 0
    for round_ in range(120):
        seats = rng.randint(2, 6)
        stacks = stacks_for(rng, seats)
        session = session_of(stacks, rng.choice([(5, 10), (50, 100), (25, 50, 10)]))
        # Half the sessions never start a hand: hands are played, dealt and settled without one.
        calls = SESSION_CALLS if round_ % 2 == 0 else SESSION_CALLS[1:]
        for _ in range(60):
            try:
                session_call(session, rng, seats, rng.choice(calls))
            except ValueError as error:
                assert "Chip audit" not in str(error)
        chips = read_back_session_chips(session, seats)
        if chips is not None:
            assert chips == sum(s for s in stacks if s is not None)
            read += 1
    assert read > 80
