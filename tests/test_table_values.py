"""The table's Python value classes: players, stacks, forced bets, player states, the payout of a
hand and the event log, with their texts, comparisons and thread binding."""

import gc
import sys
import threading

import pytest

import _quorbind
from quorbind import ForcedBets, Player, PlayerState, Stack

needs_dealer = pytest.mark.skipif(not hasattr(_quorbind, "Dealer"), reason="hands are played through the Dealer")


def run_on_other_thread(function):
    """The exception `function` raises on a new thread, or None."""
    caught = []

    def body():
        try:
            function()
        except BaseException as error:  # the thread check is not an Exception
            # Without its traceback the error holds no frame, so no cycle keeps a thread-bound
            # object alive until a collection on some other thread.
            caught.append(error.with_traceback(None))

    thread = threading.Thread(target=body)
    thread.start()
    thread.join()
    return caught[0] if caught else None


# ---- Player and Stack ---------------------------------------------------------------------


def test_new_player():
    p = Player("A", 500)
    assert (p.handle, p.chips(), p.total_chips(), p.chips_in_play()) == ("A", 500, 500, 0)
    assert p.state().kind() == "YetToAct"
    assert p.is_active() and p.is_in_hand()
    assert not (p.is_ready() or p.is_out() or p.is_tapped_out() or p.has_bet() or p.is_all_in())
    assert (str(p), repr(p)) == ("A (500)", "Player('A', 500)")


@pytest.mark.parametrize(
    "handle, chips, text, representation",
    [("", 0, " (0)", "Player('', 0)"), ("O'Neil", 7, "O'Neil (7)", "Player('O'Neil', 7)")],
)
def test_player_texts_take_the_handle_as_it_is(handle, chips, text, representation):
    p = Player(handle, chips)
    assert (str(p), repr(p)) == (text, representation)
    assert p.is_tapped_out() == (chips == 0) and not p.is_all_in()


def test_players_compare_by_identity():
    a, b = Player("A", 500), Player("A", 500)
    assert a != b and a == a
    assert len({a, b}) == 2


def test_player_and_stack_arguments():
    with pytest.raises(TypeError, match="^argument 'handle': "):
        Player(5, 500)
    with pytest.raises(TypeError, match="^argument 'chips': "):
        Player("A", "500")
    with pytest.raises(OverflowError):
        Player("A", -1)
    with pytest.raises(OverflowError):
        Stack(2**64)
    with pytest.raises(TypeError, match="^argument 'amount': "):
        Stack(1.5)
    assert Player.__text_signature__ == "(handle, chips)"


def test_stack():
    assert (Stack(0).is_empty(), Stack(1000).is_empty(), Stack(2**64 - 1).count()) == (True, False, 2**64 - 1)
    assert (repr(Stack(1000)), str(Stack(1000))) == ("Stack(1000)", "1000")


@pytest.mark.parametrize(
    "make, use, path",
    [
        (lambda: Player("A", 500), lambda p: p.chips(), "quorbind::Player"),
        (lambda: Player("A", 500), lambda p: p.handle, "quorbind::Player"),
        (lambda: Player("A", 500), repr, "quorbind::Player"),
        (lambda: Stack(5), lambda s: s.count(), "quorbind::Stack"),
        (lambda: Stack(5), str, "quorbind::Stack"),
    ],
)
def test_thread_bound_objects_refuse_other_threads(make, use, path):
    obj = make()
    error = run_on_other_thread(lambda: use(obj))
    assert error is not None and not isinstance(error, Exception)
    assert f"{path} is unsendable, but sent to another thread" in str(error)
    use(obj)  # the creating thread still can


@pytest.mark.parametrize(
    "make, path",
    [
        (lambda: Player("A", 500), "quorbind::Player"),
        (lambda: Stack(5), "quorbind::Stack"),
        pytest.param(lambda: heads_up_hand_won_by_a_fold()[0].event_log(), "quorbind::TableLog", marks=needs_dealer),
    ],
)
def test_thread_bound_objects_dropped_on_other_threads_are_reported(make, path, monkeypatch):
    reported = []
    monkeypatch.setattr(sys, "unraisablehook", lambda info: reported.append(str(info.exc_value)))
    holder = [make()]
    run_on_other_thread(holder.clear)
    gc.collect()
    assert any(f"{path} is unsendable, but is being dropped on another thread" in text for text in reported)


def test_objects_made_on_another_thread_belong_to_it(monkeypatch):
    monkeypatch.setattr(sys, "unraisablehook", lambda info: None)
    made = []
    run_on_other_thread(lambda: made.append(Player("B", 5)))
    error = None
    try:
        made[0].chips()
    except BaseException as e:  # noqa: BLE001 - the thread check is not an Exception
        error = e
    assert error is not None and "quorbind::Player is unsendable" in str(error)
    made.clear()


# ---- ForcedBets ---------------------------------------------------------------------------


@pytest.mark.parametrize(
    "forced, text, representation",
    [
        (ForcedBets(50, 100), "SB: 50, BB: 100", "ForcedBets(50, 100, ante=0)"),
        (ForcedBets(50, 100, 10), "SB: 50, BB: 100, Ante: 10", "ForcedBets(50, 100, ante=10)"),
        (ForcedBets(small_blind=100, big_blind=50, ante=0), "SB: 100, BB: 50", "ForcedBets(100, 50, ante=0)"),
    ],
)
def test_forced_bets_texts(forced, text, representation):
    assert (str(forced), repr(forced)) == (text, representation)


def test_forced_bets_fields_and_equality():
    forced = ForcedBets(50, 100, 10)
    assert (forced.small_blind, forced.big_blind, forced.ante) == (50, 100, 10)
    assert not hasattr(forced, "bring_in")
    assert ForcedBets(50, 100) == ForcedBets(50, 100, 0)
    assert ForcedBets(50, 100) != ForcedBets(50, 100, 1)
    assert ForcedBets(50, 100) != (50, 100) and not (ForcedBets(50, 100) == "SB: 50, BB: 100")
    with pytest.raises(TypeError):
        ForcedBets(50, 100) < ForcedBets(60, 120)
    with pytest.raises(TypeError):
        hash(ForcedBets(50, 100))
    for ante in ("10", None):  # None is no integer either: only leaving it out gives 0
        with pytest.raises(TypeError, match="^argument 'ante': "):
            ForcedBets(50, 100, ante)
    with pytest.raises(OverflowError):
        ForcedBets(-50, 100)
    assert ForcedBets.__text_signature__ == "(small_blind, big_blind, ante=0)"


# ---- PlayerState and the classes without a constructor -------------------------------------


def test_player_state_of_a_new_player():
    state = Player("A", 500).state()
    assert (state.kind(), state.amount(), str(state), repr(state)) == ("YetToAct", 0, "YetToAct", "PlayerState.YetToAct")
    assert state.is_active() and state.is_in_hand() and state.is_yet_to_act()
    assert not (state.is_all_in() or state.is_fold() or state.is_ready())
    assert state == Player("B", 0).state() and state is not Player("A", 500).state()
    with pytest.raises(TypeError):
        hash(state)
    with pytest.raises(TypeError):
        state < state


@pytest.mark.parametrize(
    "name", ["PlayerState", "Seatbit", "SeatEquity", "PotWin", "Winnings", "TableAction", "TableLog"]
)
def test_received_classes_have_no_constructor(name):
    with pytest.raises(TypeError, match=rf"^cannot create 'builtins\.{name}' instances$"):
        getattr(_quorbind, name)()


def test_registration_positions():
    names = [n for n in _quorbind.__all__ if n in {
        "ForcedBets", "PlayerState", "Stack", "Player", "Seatbit", "SeatEquity", "PotWin", "Winnings", "TableAction",
        "TableLog"}]
    assert names == ["ForcedBets", "PlayerState", "Stack", "Player", "Seatbit", "SeatEquity", "PotWin", "Winnings",
                     "TableAction", "TableLog"]


# ---- the payout of a hand and the event log, from hands played through the dealer ----------


def heads_up_hand_won_by_a_fold():
    """A heads-up hand in which the first seat to act folds; the dealer and its winnings."""
    dealer = _quorbind.Dealer(ForcedBets(50, 100), 2)
    dealer.seat_player(Player("A", 1000))
    dealer.seat_player(Player("B", 1000))
    dealer.start_hand()
    folder = dealer.next_to_act()
    dealer.fold(folder)
    return dealer, 1 - folder, dealer.end_hand()


@needs_dealer
def test_winnings_of_a_hand_won_by_a_fold():
    _, winner, winnings = heads_up_hand_won_by_a_fold()
    assert (len(winnings), winnings.is_empty(), repr(winnings)) == (1, False, "Winnings(len=1)")
    first = winnings.first()
    assert repr(first) == "PotWin(chips=150, rank=0)" == repr(winnings.to_list()[0])
    assert first is not winnings.to_list()[0] and first != winnings.to_list()[0]
    assert first.hand_rank.value == 0
    equity = first.equity
    assert (equity.chips, equity.count(), equity.is_nada(), str(equity)) == (150, 1, False, "150 chips to 1 seat(s)")
    assert repr(equity) == f"SeatEquity(chips=150, seats={1 << winner:b})"
    seats = equity.seats
    assert (seats.as_u16(), seats.count(), seats.contains(winner), seats.contains(1 - winner)) == (1 << winner, 1, True, False)
    assert str(seats) == f"{1 << winner:016b}" and repr(seats) == f"Seatbit(0b{1 << winner:016b})"
    assert not seats.contains(16) and not seats.contains(255)
    with pytest.raises(OverflowError):
        seats.contains(256)
    assert seats == first.equity.seats and equity == first.equity
    for value in (seats, equity):
        with pytest.raises(TypeError):
            hash(value)


@needs_dealer
def test_event_log_snapshot():
    dealer, _, _ = heads_up_hand_won_by_a_fold()
    log = dealer.event_log()
    entries = log.entries()
    assert len(log) == len(entries) > 0 and repr(log) == str(log) == f"TableLog(len={len(entries)})"
    assert entries[0].kind() == "TableOpen" and dealer.table_id() in str(entries[0])
    assert log.have_posted_blinds()
    action = log.last_player_action()
    assert (action.kind(), repr(action), action.amount()) == ("Fold", "TableAction('Fold')", None)
    assert str(action) == f"Seat {action.seat()} folds"
    assert log.last().kind() == "Other" and str(log.last()) == "Deck passes audit" and log.last() is not log.last()
    blinds = [e for e in entries if e.kind() in ("ForcedBetSmallBlind", "ForcedBetBigBlind")]
    assert sorted(e.amount() for e in blinds) == [50, 100]
    dealer.start_hand()
    assert len(log) == len(entries)  # taken earlier, it does not grow
    error = run_on_other_thread(log.entries)
    assert error is not None and "quorbind::TableLog is unsendable, but sent to another thread" in str(error)
