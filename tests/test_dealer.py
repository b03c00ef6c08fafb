"""The dealer: seating, whole hands played seat by seat, every refusal with its text, the printed
table dump, and the faults it guards against."""

import gc
import io
import os
import re
import sys
import threading

import pytest

from quorbind import Dealer, ForcedBets, Player
from test_table_values import run_on_other_thread

FB = ForcedBets(50, 100)


def dealer_with(*stacks, seats=None):
    """A dealer with a player of each stack in seats 0, 1, ... (None leaves a seat empty)."""
    dealer = Dealer(FB, seats or len(stacks))
    for seat, stack in enumerate(stacks):
        if stack is not None:
            dealer.seat_player_at(Player(f"P{seat}", stack), seat)
    return dealer


def kinds(dealer, start=0):
    return [entry.kind() for entry in dealer.event_log().entries()[start:]]


def total_chips(dealer, seats):
    return sum(dealer.chips_at(seat) for seat in range(seats)) + dealer.pot()


@pytest.mark.parametrize("count", [0, 11, 255])
def test_seat_count_out_of_range_is_an_internal_failure(count):
    with pytest.raises(BaseException, match="seats must be 1\u201310") as raised:
        Dealer(FB, count)
    assert not isinstance(raised.value, Exception)


def test_new_dealer():
    for count in (1, 10):
        dealer = Dealer(FB, count)
        assert dealer.pot() == 0 and not dealer.is_hand_in_progress()
        assert dealer.chips_at(0) == 0 and dealer.chips_at(count) is None
        assert isinstance(dealer.next_to_act(), int)
        assert re.fullmatch(r"Dealer\(id=[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}, in_progress=false\)",
                            repr(dealer)) and str(dealer) == repr(dealer)
    assert Dealer.__text_signature__ == "(forced, seat_count)"
    with pytest.raises(OverflowError):
        Dealer(FB, 256)
    with pytest.raises(TypeError):
        Dealer(None, 2)


def test_table_id_is_the_logged_id():
    dealer = Dealer(FB, 2)
    table_id = dealer.table_id()
    assert len(table_id) == 36 and [i for i, c in enumerate(table_id) if c == "-"] == [8, 13, 18, 23]
    assert table_id in str(dealer.event_log().entries()[0]) and table_id in repr(dealer)


def test_seat_player_fills_seats_in_order_and_moves_the_data():
    dealer = Dealer(FB, 3)
    players = [Player(name, 100 * (i + 1)) for i, name in enumerate("ABC")]
    assert [dealer.seat_player(p) for p in players] == [0, 1, 2]
    assert [dealer.chips_at(s) for s in range(3)] == [100, 200, 300]
    p = players[0]
    assert (p.handle, p.chips(), p.is_tapped_out(), p.is_ready(), repr(p)) == ("__taken__", 0, True, False,
                                                                                 "Player('__taken__', 0)")
    late = Player("D", 400)
    with pytest.raises(ValueError, match=r"^TableFull$"):
        dealer.seat_player(late)
    assert (late.handle, late.chips()) == ("D", 400)  # a refused seating leaves the player as it was
    assert [dealer.chips_at(s) for s in range(3)] == [100, 200, 300]


def test_seating_the_same_player_twice_seats_an_empty_stack():
    dealer = Dealer(FB, 2)
    p = Player("A", 500)
    assert dealer.seat_player(p) == 0 and dealer.seat_player(p) == 1
    assert (dealer.chips_at(0), dealer.chips_at(1)) == (500, 0)
    assert dealer.remove_player(1).handle == "__taken__"


@pytest.mark.parametrize("seat_it", [lambda d, p: d.seat_player(p), lambda d, p: d.seat_player_at(p, 1)],
                         ids=["seat_player", "seat_player_at"])
def test_player_without_a_name_is_not_seated(seat_it):
    # Its seat would count as empty: the next player would take it and the chips would be lost.
    dealer = dealer_with(1000, None, None)
    nameless = Player("", 500)
    with pytest.raises(ValueError, match=r"^EmptySeat$"):
        seat_it(dealer, nameless)
    assert (nameless.handle, nameless.chips()) == ("", 500)
    assert dealer.seat_player(Player("A", 300)) == 1
    assert [dealer.chips_at(s) for s in range(3)] == [1000, 300, 0]
    emptied = dealer.remove_player(2)  # the player of an empty seat has neither name nor id
    with pytest.raises(ValueError, match=r"^EmptySeat$"):
        dealer.seat_player_at(emptied, 2)


@pytest.mark.parametrize("seat, message", [(1, "TableError(TableFull)"), (2, "TableError(InvalidSeatNumber)")])
def test_seat_player_at_refusals_keep_the_player(seat, message):
    dealer = dealer_with(100, 200)
    p = Player("X", 700)
    with pytest.raises(ValueError, match=rf"^{re.escape(message)}$"):
        dealer.seat_player_at(p, seat)
    assert (p.handle, p.chips()) == ("X", 700)


@pytest.fixture
def buffered_stdout(monkeypatch):
    """A sys.stdout that holds what Python prints until it is flushed, as when output is a pipe;
    closed after the test, once the real one is back."""
    stdout = io.TextIOWrapper(io.BufferedWriter(io.FileIO(os.dup(1), "w")), write_through=False)
    with monkeypatch.context() as patch:
        patch.setattr(sys, "stdout", stdout)
        yield
    stdout.close()


def test_start_hand_prints_the_table_in_order_with_python(capfd, buffered_stdout):
    dealer = dealer_with(1000, 1000)
    print("before")
    dealer.start_hand()
    print("after")
    sys.stdout.flush()
    out = capfd.readouterr().out
    assert out.startswith("before\nDealer.start_hand() called. Current table state:\nTable: No Limit Hold'em Table [")
    assert out.endswith("Seat 1: Cards: __ __, Player: P1: 1000 chips / 0 in play [Out]\n\nafter\n")
    assert f"[{dealer.table_id()}]\nGame: NoLimitHoldem\nPhase: NewHand\nDealer Position: 0\n" in out
    with pytest.raises(ValueError,
                       match=r'^IllegalAction \{ action: DealHand, reason: "A hand is already in progress" \}$'):
        dealer.start_hand()
    sys.stdout.flush()
    assert capfd.readouterr().out == ""  # nothing printed on that refusal


def test_start_hand_prints_to_the_process_output_not_to_a_replaced_stdout(capfd, monkeypatch):
    buffer = io.StringIO()
    monkeypatch.setattr(sys, "stdout", buffer)
    dealer = dealer_with(1000, None)
    with pytest.raises(ValueError, match=r"^NotEnoughPlayers$"):
        dealer.start_hand()
    assert buffer.getvalue() == ""
    assert capfd.readouterr().out.startswith("Dealer.start_hand() called. Current table state:\n")
    assert not dealer.is_hand_in_progress()


def test_first_hands_move_the_button():
    dealer = dealer_with(1000, 1000)
    start = len(dealer.event_log())
    dealer.start_hand()
    assert kinds(dealer, start)[:3] == ["ShuffleDeck", "NewHand", "MoveButton"]
    assert dealer.event_log().entries()[start + 2].seat() == 1
    dealer.fold(dealer.next_to_act())
    dealer.end_hand()
    start = len(dealer.event_log())
    dealer.start_hand()
    assert dealer.event_log().entries()[start + 2].seat() == 0


def test_button_skips_empty_seats():
    dealer = dealer_with(1000, None, None, 1000, None, None)
    start = len(dealer.event_log())
    dealer.start_hand()
    moves = [e.seat() for e in dealer.event_log().entries()[start:] if e.kind() == "MoveButton"]
    assert moves == [1, 2, 3]


def test_heads_up_hand_through_every_street():
    dealer = dealer_with(1000, 1000)
    dealer.start_hand()
    assert dealer.is_hand_in_progress() and repr(dealer).endswith("in_progress=true)")
    assert dealer.next_to_act() == 1  # heads-up the button posts the small blind and acts first
    with pytest.raises(ValueError, match=r'^IllegalAction \{ action: BringItIn, reason: "Betting round is not complete" \}$'):
        dealer.advance_street()
    dealer.call(1)
    dealer.check(0)
    dealer.advance_street()
    assert dealer.pot() == 200 and "DealtFlop" in kinds(dealer)
    for street in ("turn", "river"):
        dealer.check(0)
        dealer.check(1)
        with pytest.raises(ValueError, match=r'^IllegalAction \{ action: EndHand, reason: "Hand is not over yet" \}$'):
            dealer.end_hand()
        dealer.advance_street()
    dealer.bet(0, 100)
    dealer.call(1)
    winnings = dealer.end_hand()
    assert not dealer.is_hand_in_progress()
    assert sum(w.equity.chips for w in winnings.to_list()) == 400
    assert dealer.chips_at(0) + dealer.chips_at(1) == 2000 and dealer.pot() == 0


def play_to_river(dealer):
    """Heads-up from the blinds to the river's betting: limped, then checked through flop and turn."""
    dealer.call(1)
    dealer.check(0)
    dealer.advance_street()
    for _ in range(2):
        dealer.check(0)
        dealer.check(1)
        dealer.advance_street()


@pytest.mark.parametrize("finish, pot, paid", [
    (lambda d: d.fold(d.next_to_act()), 50, 150),  # all but one folded preflop
    (lambda d: (play_to_river(d), d.bet(0, 200), d.call(1)), 200, 600),  # the river bet and called
    (lambda d: (play_to_river(d), d.check(0), d.check(1)), 200, 200),  # the river checked through
])
def test_advance_street_after_the_last_betting_is_refused(finish, pot, paid):
    # No street is left to deal, and the table does not collect bets once the hand is over: the
    # bets stay for end_hand, which pays them.
    dealer = dealer_with(1000, 1000)
    dealer.start_hand()
    finish(dealer)
    for _ in range(2):
        with pytest.raises(ValueError, match=r"^TableError\(InvalidAction\)$"):
            dealer.advance_street()
    assert dealer.pot() == pot and dealer.is_hand_in_progress()
    assert sum(w.equity.chips for w in dealer.end_hand().to_list()) == paid
    assert total_chips(dealer, 2) == 2000


@pytest.mark.parametrize("call, message", [
    (lambda d, s: d.bet(s, 0), 'IllegalAction { action: Bet { seat: {s}, amount: 0 }, reason: "Bet amount must be greater than zero" }'),
    (lambda d, s: d.bet(s, 99), 'IllegalAction { action: Bet { seat: {s}, amount: 99 }, reason: "Bet of 99 is less than the minimum bet (big blind 100)" }'),
    (lambda d, s: d.check(s), 'IllegalAction { action: Check { seat: {s} }, reason: "Cannot check: there is an outstanding bet of 100" }'),
    (lambda d, s: d.raise_to(s, 100), 'IllegalAction { action: Raise { seat: {s}, amount: 100 }, reason: "Raise amount 100 must be greater than the current bet 100" }'),
    (lambda d, s: d.raise_to(s, 5000), 'IllegalAction { action: Raise { seat: {s}, amount: 5000 }, reason: "Insufficient chips Error" }'),
    (lambda d, s: d.call(9), 'IllegalAction { action: Call { seat: 9 }, reason: "Seat 9 does not exist" }'),
    (lambda d, s: d.fold(2), 'IllegalAction { action: Fold { seat: 2 }, reason: "Seat 2 is empty" }'),
    (lambda d, s: d.fold(1 - s), "IllegalAction { action: Fold { seat: {o} }, reason: \"Table Action Out of Order Error: Invalid action by Seat {o}: Fold\" }"),
])
def test_player_action_refusals(call, message):
    dealer = dealer_with(1000, 1000, None)
    dealer.start_hand()
    seat = dealer.next_to_act()
    with pytest.raises(ValueError) as raised:
        call(dealer, seat)
    assert str(raised.value) == message.replace("{s}", str(seat)).replace("{o}", str(1 - seat))
    assert dealer.chips_at(0) + dealer.chips_at(1) == 1850  # nothing moved


@pytest.mark.parametrize("send", [lambda d, stack: d.all_in(0), lambda d, stack: d.raise_to(0, stack),
                                  lambda d, stack: d.bet(0, stack)], ids=["all_in", "raise_to", "bet"])
@pytest.mark.parametrize("stack, smallest_raise_to", [(15, 25), (30, 50), (45, 80)])
def test_an_all_in_raise_counts_the_same_however_it_is_sent(send, stack, smallest_raise_to):
    # Button seat 1, blinds 5/10 from seats 2 and 3: seat 0 goes all in first, for 15 a short
    # raise of 5 that leaves the minimum raise at 10, for 30 and 45 full raises of 20 and 35.
    dealer = Dealer(ForcedBets(5, 10), 4)
    for seat, chips in enumerate([stack, 1000, 1000, 1000]):
        dealer.seat_player(Player(f"P{seat}", chips))
    dealer.start_hand()
    assert dealer.next_to_act() == 0
    send(dealer, stack)
    assert dealer.next_to_act() == 1
    below = smallest_raise_to - 1
    with pytest.raises(ValueError) as raised:
        dealer.raise_to(1, below)
    assert str(raised.value) == (
        f'IllegalAction {{ action: Raise {{ seat: 1, amount: {below} }}, reason: "Insufficient increment Error" }}')
    dealer.raise_to(1, smallest_raise_to)


def test_folded_seat_is_not_in_the_hand():
    dealer = dealer_with(1000, 1000, 1000)
    dealer.start_hand()
    folder = dealer.next_to_act()
    dealer.fold(folder)
    with pytest.raises(ValueError, match=rf'^IllegalAction \{{ action: Call \{{ seat: {folder} \}}, reason: "Seat {folder} \(P{folder}\) is not in the hand" \}}$'):
        dealer.call(folder)


@pytest.mark.parametrize("name, shown", [
    ('A"B\\C\tD\u200bE\u0301F', 'A\\"B\\\\C\\tD\\u{200b}E\\u{301}F'),
    ("\0\r\n\x7f\u00e9\u2028\U0001f0a1", "\\0\\r\\n\\u{7f}\u00e9\\u{2028}\U0001f0a1"),
])
def test_reason_shows_the_handle_escaped_as_a_debug_text(name, shown):
    dealer = Dealer(FB, 3)
    for handle in ("P0", name, "P2"):
        dealer.seat_player(Player(handle, 1000))
    dealer.start_hand()
    assert dealer.next_to_act() == 1
    dealer.fold(1)
    with pytest.raises(ValueError) as raised:
        dealer.call(1)
    assert str(raised.value) == f'IllegalAction {{ action: Call {{ seat: 1 }}, reason: "Seat 1 ({shown}) is not in the hand" }}'


def test_actions_outside_a_hand():
    dealer = dealer_with(1000, 1000)
    for action in (lambda: dealer.call(0), lambda: dealer.advance_street(), lambda: dealer.end_hand()):
        with pytest.raises(ValueError, match=r"^HandNotStarted$"):
            action()
    dealer.start_hand()
    dealer.fold(dealer.next_to_act())
    with pytest.raises(ValueError, match=r"^HandAlreadyOver$"):
        dealer.check(dealer.next_to_act())
    assert len(dealer.end_hand()) == 1


def test_ready_rules():
    dealer = dealer_with(1000, 0, None, 1000)
    dealer.ready(0)  # newly seated: Out, with chips
    with pytest.raises(ValueError, match=r"^HandInProgress$"):
        dealer.ready(0)  # already Ready
    for seat, message in [(1, "PlayerIsTappedOut"), (2, "EmptySeat"), (4, "NoSuchSeat")]:
        with pytest.raises(ValueError, match=rf"^{message}$"):
            dealer.ready(seat)
    with pytest.raises(OverflowError):
        dealer.ready(256)


def test_no_ready_or_seating_during_a_hand():
    dealer = dealer_with(1000, 1000, 1000, None)
    dealer.start_hand()
    folder = dealer.next_to_act()
    dealer.fold(folder)
    with pytest.raises(ValueError, match=r"^HandInProgress$"):
        dealer.ready(folder)  # a folded seat does not come back into the hand
    newcomer = Player("N", 700)
    for seat_it in (lambda: dealer.seat_player(newcomer), lambda: dealer.seat_player_at(newcomer, 3)):
        with pytest.raises(ValueError, match=r"^HandInProgress$"):
            seat_it()
    assert (newcomer.handle, newcomer.chips()) == ("N", 700) and dealer.chips_at(3) == 0
    while True:
        try:
            dealer.end_hand()
            break
        except ValueError:
            pass
        try:
            dealer.advance_street()
        except ValueError:
            seat = dealer.next_to_act()
            try:
                dealer.check(seat)
            except ValueError:
                dealer.call(seat)
    assert total_chips(dealer, 4) == 3000  # the chip audit passed and nothing is stuck
    assert dealer.seat_player(newcomer) == 3
    dealer.start_hand()


def test_remove_player():
    dealer = dealer_with(1000, 1000)
    dealer.start_hand()
    with pytest.raises(ValueError, match=r'^IllegalAction \{ action: Fold \{ seat: 1 \}, reason: "Cannot remove a player while a hand is in progress" \}$'):
        dealer.remove_player(1)
    dealer.fold(dealer.next_to_act())
    dealer.end_hand()
    with pytest.raises(ValueError, match=r"^TableError\(TableFull\)$"):
        dealer.remove_player(2)
    removed = dealer.remove_player(0)
    assert removed.handle == "P0" and removed.chips() in (950, 1050) and removed.state().kind() == "YetToAct"
    assert dealer.chips_at(0) == 0
    empty = dealer.remove_player(0)
    assert (empty.handle, empty.chips(), empty.state().kind()) == ("", 0, "Out")


def test_failed_start_leaves_chips_where_they_were():
    # Seat 1 holds a player without chips; the button goes to seat 2 and the big blind falls on seat 1.
    dealer = dealer_with(1000, 0, 1000)
    with pytest.raises(ValueError, match=r"^TableError\(InsufficientChips\)$"):
        dealer.start_hand()
    assert not dealer.is_hand_in_progress()
    assert [dealer.chips_at(s) for s in range(3)] == [1000, 0, 1000] and dealer.pot() == 0
    dealer.remove_player(1)
    dealer.start_hand()
    seat = dealer.next_to_act()
    dealer.fold(seat)
    dealer.end_hand()
    assert total_chips(dealer, 3) == 2000  # no chips of the failed start turn up in this pot


def test_player_without_chips_sits_the_hand_out():
    # Seat 0 has no chips. The first hand's reset makes it "yet to act" like every seated player;
    # the next hand must still neither deal it cards nor wait for it to act.
    dealer = dealer_with(0, 1000, 1000, 1000, 1000)
    for hand in range(2):
        start = len(dealer.event_log())
        dealer.start_hand()
        dealt = {e.seat() for e in dealer.event_log().entries()[start:] if e.kind() == "Dealt"}
        assert dealt == {1, 2, 3, 4}, hand
        for _ in range(3):
            seat = dealer.next_to_act()
            assert seat != 0, hand
            dealer.fold(seat)
        with pytest.raises(ValueError, match=r"^HandAlreadyOver$"):
            dealer.fold(dealer.next_to_act())
        assert dealer.end_hand().first().equity.chips == 150
    assert dealer.chips_at(0) == 0 and total_chips(dealer, 5) == 4000


def test_all_in_seat_does_not_block_later_streets():
    dealer = dealer_with(1000, 300, 1000)
    dealer.start_hand()  # button 1, small blind 2, big blind 0: seat 1 acts first
    assert dealer.next_to_act() == 1
    dealer.all_in(1)
    dealer.call(2)
    dealer.call(0)
    for _ in range(3):
        dealer.advance_street()
        for _ in range(2):
            seat = dealer.next_to_act()
            assert seat != 1
            dealer.check(seat)
    assert dealer.event_log().entries()[-1].kind() != "Fold"
    winnings = dealer.end_hand()
    assert sum(w.equity.chips for w in winnings.to_list()) == 900
    assert all(w.equity.chips <= 900 for w in winnings.to_list())
    assert total_chips(dealer, 3) == 2300


def test_three_all_in_side_pots():
    dealer = dealer_with(200, 300, 600)
    dealer.start_hand()
    for _ in range(3):
        dealer.all_in(dealer.next_to_act())
    for _ in range(3):
        dealer.advance_street()
    with pytest.raises(ValueError, match=r"^HandAlreadyOver$"):
        dealer.check(0)
    awards = {w.equity.seats.as_u16(): w.equity.chips for w in dealer.end_hand().to_list()}
    assert sum(awards.values()) == 1100
    assert awards.get(0b001, 0) <= 600 and awards.get(0b010, 0) <= 800
    assert awards.get(0b100, 0) >= 300  # seat 2's uncalled 300 comes back to it
    assert total_chips(dealer, 3) == 1100


def test_dead_small_blind():
    dealer = dealer_with(1000, 1000, None, 1000)
    dealer.start_hand()  # button 1; the small-blind seat 2 is empty, the big blind is seat 3
    blinds = [(e.kind(), e.seat(), e.amount()) for e in dealer.event_log().entries()
              if e.kind() in ("ForcedBetSmallBlind", "ForcedBetBigBlind")]
    assert blinds == [("ForcedBetSmallBlind", 2, 0), ("ForcedBetBigBlind", 3, 100)]
    dealer.fold(dealer.next_to_act())
    dealer.fold(dealer.next_to_act())
    assert dealer.end_hand().first().equity.chips == 100
    assert [dealer.chips_at(s) for s in range(4)] == [1000, 1000, 0, 1000]


@pytest.mark.filterwarnings("ignore::pytest.PytestUnraisableExceptionWarning")  # the foreign Player's drop
def test_dealer_is_bound_to_its_thread():
    dealer = dealer_with(1000, 1000)
    error = run_on_other_thread(dealer.pot)
    assert error is not None and not isinstance(error, Exception)
    assert "quorbind::Dealer is unsendable, but sent to another thread" in str(error)
    assert dealer.pot() == 0
    made = []
    thread = threading.Thread(target=lambda: made.append(Player("T", 100)))
    thread.start()
    thread.join()
    with pytest.raises(BaseException, match="quorbind::Player is unsendable"):
        dealer.seat_player(made[0])
    assert dealer.chips_at(0) == 1000


def test_dealer_released_on_another_thread_is_reported(monkeypatch):
    reported = []
    monkeypatch.setattr(sys, "unraisablehook", lambda info: reported.append(str(info.exc_value)))
    holder = [dealer_with(1000, 1000)]
    run_on_other_thread(holder.clear)
    gc.collect()
    assert any("quorbind::Dealer is unsendable, but is being dropped on another thread" in text for text in reported)
