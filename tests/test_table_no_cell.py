"""Plain tables: players, seats, seat lists and tables as plain values, the rules they report, and
the limits on what they are built from."""

import pytest

import _quorbind
from quorbind import ForcedBets, PlayerNoCell, SeatNoCell, SeatsNoCell, TableNoCell


def seats_of(*players):
    return SeatsNoCell([SeatNoCell(PlayerNoCell(handle, chips)) for handle, chips in players])


def test_new_player():
    p = PlayerNoCell("P1")
    assert p.total_chip_count() == 0 and p.is_tapped_out()
    assert p.is_clear() and p.is_active() and p.is_in_hand()
    assert not (p.is_out() or p.has_bet() or p.is_all_in())
    assert repr(PlayerNoCell("P1", 500)) == "PlayerNoCell(P1: 500 chips / 0 in play [Yet to act])"
    assert repr(PlayerNoCell(handle="Q", chips=7)) == str(PlayerNoCell("Q", 7)) == "PlayerNoCell(Q: 7 chips / 0 in play [Yet to act])"
    assert PlayerNoCell.__text_signature__ == "(handle, chips=0)"


@pytest.mark.parametrize("args, error", [((), TypeError), ((1,), TypeError), (("A", -1), OverflowError),
                                         (("A", 2**64), OverflowError), (("A", "5"), TypeError),
                                         (("A", None), TypeError)])
def test_player_arguments(args, error):
    with pytest.raises(error):
        PlayerNoCell(*args)


def test_seats_copy_players_and_hold_them_by_value():
    player = PlayerNoCell("P1", 500)
    seat = SeatNoCell(player)
    assert repr(seat) == "SeatNoCell(Cards: __ __, Player: P1: 500 chips / 0 in play [Yet to act])"
    assert not seat.is_empty() and seat.is_active() and seat.is_in_hand() and seat.is_clear()
    assert seat.is_yet_to_act() and seat.is_yet_to_act_or_blind() and not seat.is_all_in()
    empty = SeatNoCell(PlayerNoCell("", 100))
    assert empty.is_empty() and not empty.is_active() and not empty.is_in_hand()
    assert empty.is_clear() and empty.is_yet_to_act()  # occupancy is not tested by these
    assert repr(empty) == "SeatNoCell([Empty])"


def test_empty_seat_list():
    seats = SeatsNoCell([])
    assert (seats.size(), seats.current_bet(), seats.total_chip_count(), seats.count_active_in_hand()) == (0, 0, 0, 0)
    assert seats.active_in_hand() == b""
    assert seats.are_clear() and seats.are_dealt() and seats.is_betting_complete()
    assert seats.get_seat(0) is None and seats.to_call(0) == 0 and not seats.is_seat_in_hand(0)
    assert repr(seats) == "SeatsNoCell(size=0)"


@pytest.mark.parametrize("argument", ["ab", 5, [PlayerNoCell("A", 1)], None, [SeatNoCell(PlayerNoCell("A", 1)), 3]])
def test_seat_list_refuses_what_is_not_a_sequence_of_seats(argument):
    with pytest.raises(TypeError):
        SeatsNoCell(argument)


def test_seat_list_views():
    seats = SeatsNoCell([SeatNoCell(PlayerNoCell("A", 500)), SeatNoCell(PlayerNoCell("", 300)),
                         SeatNoCell(PlayerNoCell("C", 700))])
    assert seats.size() == 3 and seats.total_chip_count() == 1200  # the empty seat's chips do not count
    assert seats.count_active_in_hand() == 2 and seats.active_in_hand() == b"\x00\x02"
    assert seats.is_seat_in_hand(0) and not seats.is_seat_in_hand(1) and not seats.is_seat_in_hand(3)
    assert seats.get_seat(3) is None and seats.to_call(200) == 0
    first, again = seats.get_seat(0), seats.get_seat(0)
    assert first is not again and first != again and repr(first) == repr(again)
    with pytest.raises(OverflowError):
        seats.get_seat(256)


def test_heads_up_table():
    table = TableNoCell.heads_up(ForcedBets(50, 100))
    assert table.seat_count() == 2 and repr(table) == "TableNoCell(seats=2)"
    assert (table.determine_small_blind(), table.determine_big_blind()) == (0, 1)
    assert [table.next_occupied_seat_after(s, n) for s, n in [(0, 1), (1, 1), (0, 2)]] == [1, 0, 0]
    seats = table.seats()
    assert (seats.total_chip_count(), seats.count_active_in_hand(), seats.active_in_hand()) == (2000, 2, b"\x00\x01")
    assert seats.are_clear() and not seats.are_dealt() and not seats.is_betting_complete()
    assert repr(seats.get_seat(1)) == "SeatNoCell(Cards: __ __, Player: B: 1000 chips / 0 in play [Yet to act])"


def test_heads_up_table_arguments():
    table = TableNoCell.heads_up(ForcedBets(50, 100), stacks=(500, 0), names=("X", "Y"))
    assert repr(table.seats().get_seat(0)).endswith("X: 500 chips / 0 in play [Yet to act])")
    assert table.seats().total_chip_count() == 500
    one = TableNoCell.heads_up(ForcedBets(50, 100), names=("", "B"))
    assert one.seats().count_active_in_hand() == 1
    assert one.determine_small_blind() == one.determine_big_blind() == 1
    with pytest.raises(ValueError, match=r"^expected tuple of length 2, but got tuple of length 3$"):
        TableNoCell.heads_up(ForcedBets(50, 100), stacks=(500, 1500, 10))
    with pytest.raises(TypeError):
        TableNoCell.heads_up(ForcedBets(50, 100), stacks=[500, 1500])
    with pytest.raises(TypeError):
        TableNoCell.heads_up(ForcedBets(50, 100), names=("A", 2))
    with pytest.raises(OverflowError):
        TableNoCell.heads_up(ForcedBets(50, 100), stacks=(-1, 5))


def test_table_from_seats_with_an_empty_middle_seat():
    table = TableNoCell.nlh_from_seats(seats_of(("A", 100), ("", 100), ("C", 100)), ForcedBets(5, 10))
    assert table.seat_count() == 3 and table.seats().count_active_in_hand() == 2
    assert (table.determine_small_blind(), table.determine_big_blind()) == (0, 2)


def test_table_has_no_constructor_and_copies_its_seats():
    with pytest.raises(TypeError):
        TableNoCell()
    seats = seats_of(("A", 100), ("B", 200))
    table = TableNoCell.nlh_from_seats(seats, ForcedBets(5, 10))
    assert table.seats() is not table.seats() and table.seats().total_chip_count() == 300


@pytest.mark.parametrize("count, accepted", [(1, True), (16, True), (17, False), (300, False)])
def test_tables_hold_at_most_sixteen_seats(count, accepted):
    seats = seats_of(*[(f"P{i}", 100) for i in range(count)])
    assert seats.size() == (count if count <= 255 else 0)
    if accepted:
        assert TableNoCell.nlh_from_seats(seats, ForcedBets(5, 10)).seat_count() == count
    else:
        with pytest.raises(ValueError, match=r"^Too many players for this game's deck$"):
            TableNoCell.nlh_from_seats(seats, ForcedBets(5, 10))
        assert repr(seats) == f"SeatsNoCell(size={count if count <= 255 else 0})"


@pytest.mark.parametrize("name, signature", [
    ("PlayerNoCell", "(handle, chips=0)"), ("SeatNoCell", "(player)"), ("SeatsNoCell", "(seats)"),
    ("TableNoCell", None), ("PokerSession", "(table)"), ("Dealer", "(forced, seat_count)"),
    ("PlayerAction", None), ("SessionStep", None),
    # Defaults that are not plain literals show as "...".
    ("PokerSession.heads_up", "(forced, stacks=..., names=...)"),
    ("TableNoCell.heads_up", "(forced, stacks=..., names=...)"),
    ("TableNoCell.next_occupied_seat_after", "($self, start, n)"),
    ("Dealer.seat_player_at", "($self, player, seat)"),
])
def test_text_signatures(name, signature):
    target = _quorbind
    for part in name.split("."):
        target = getattr(target, part)
    assert target.__text_signature__ == signature


def test_registration_positions():
    names = _quorbind.__all__
    assert names[64:71] == ["PlayerAction", "SessionStep", "PokerSession", "PlayerNoCell", "SeatNoCell", "SeatsNoCell",
                            "TableNoCell"]
    assert names[21] == "Dealer"
