"""Kuhn poker's value types: cards, actions, histories, info sets and game states."""

import struct

import pytest

from quorbind import KuhnAction, KuhnCard, KuhnHistory, KuhnInfoSet, KuhnState
from siphash import siphash13_zero_keys

J, Q, K = KuhnCard.JACK, KuhnCard.QUEEN, KuhnCard.KING
CHECK, BET, CALL, FOLD = KuhnAction.CHECK, KuhnAction.BET, KuhnAction.CALL, KuhnAction.FOLD


def history(*actions):
    h = KuhnHistory()
    for action in actions:
        h = h.push(action)
    return h


def play(card_p0, card_p1, *actions):
    state = KuhnState(card_p0, card_p1)
    for action in actions:
        state = state.apply(action)
    return state


# Every history legal play reaches: (actions, legal actions, player to act).
NODES = [
    ((), [CHECK, BET], 0),
    ((CHECK,), [CHECK, BET], 1),
    ((BET,), [FOLD, CALL], 1),
    ((CHECK, BET), [FOLD, CALL], 0),
    ((CHECK, CHECK), [], None),
    ((BET, FOLD), [], None),
    ((BET, CALL), [], None),
    ((CHECK, BET, FOLD), [], None),
    ((CHECK, BET, CALL), [], None),
]


@pytest.mark.parametrize("actions, legal, player", NODES, ids=[str(list(map(str, n[0]))) for n in NODES])
def test_rules_at_every_reachable_history(actions, legal, player):
    state = play(Q, K, *actions)
    assert state.legal_actions() == legal
    assert state.current_player() == player
    assert state.is_terminal() == (player is None)
    assert state.history() == history(*actions)
    for action in (CHECK, BET, CALL, FOLD):
        if action in legal:
            assert state.apply(action).history() == history(*actions, action)
        else:
            with pytest.raises(ValueError, match="^Invalid Action Error$"):
                state.apply(action)
    assert state == play(Q, K, *actions), "apply must not change the state it is called on"


# (player 0's card, player 1's card, actions, payoff)
PAYOFFS = [
    (J, K, (BET, CALL), [-2, 2]),
    (K, J, (BET, CALL), [2, -2]),
    (K, Q, (CHECK, CHECK), [1, -1]),
    (Q, K, (CHECK, CHECK), [-1, 1]),
    (J, Q, (BET, FOLD), [1, -1]),
    (K, J, (CHECK, BET, FOLD), [-1, 1]),
    (Q, J, (CHECK, BET, CALL), [2, -2]),
    (J, Q, (CHECK, BET, CALL), [-2, 2]),
]


@pytest.mark.parametrize("card_p0, card_p1, actions, payoff", PAYOFFS)
def test_payoff(card_p0, card_p1, actions, payoff):
    assert play(card_p0, card_p1, *actions).payoff() == payoff


def test_payoffs_sum_to_zero_over_every_deal():
    deals = [(a, b) for a in (J, Q, K) for b in (J, Q, K) if a != b]
    for card_p0, card_p1 in deals:
        for actions, _, player in NODES:
            if player is None:
                p0, p1 = play(card_p0, card_p1, *actions).payoff()
                assert p0 + p1 == 0 and abs(p0) in (1, 2)


@pytest.mark.parametrize("actions", [(), (CHECK,), (BET,), (CHECK, BET)])
def test_payoff_before_the_end_is_refused(actions):
    with pytest.raises(ValueError, match="^Invalid Action Error$"):
        play(J, K, *actions).payoff()


@pytest.mark.parametrize("card", [J, Q, K])
def test_equal_cards_are_refused(card):
    with pytest.raises(ValueError, match="^Duplicate Card Error$"):
        KuhnState(card, card)


def test_card_and_info_set_by_index_parity():
    state = KuhnState(J, K).apply(CHECK)
    assert [state.card(i) for i in (0, 1, 2, 3, 2**64 - 1)] == [J, K, J, K, K]
    # The info set of a player who is not to act is still that player's view.
    assert str(KuhnState(J, K).info_set(1)) == "K[]"
    assert state.info_set(2) == KuhnInfoSet(J, history(CHECK))
    for method in (state.card, state.info_set):
        for bad in (-1, 2**64):
            with pytest.raises(OverflowError):
                method(bad)
        with pytest.raises(TypeError, match="^argument 'player': "):
            method(1.0)


def test_state_texts_and_equality():
    state = play(J, K, BET)
    assert str(state) == "P0:J P1:K [Bet]"
    assert repr(state) == "KuhnState(P0:J P1:K [Bet])"
    assert str(play(Q, J, CHECK, BET, CALL)) == "P0:Q P1:J [Check, Bet, Call]"
    assert state == play(J, K, BET)
    assert state != play(K, J, BET) and state != play(J, Q, BET) and state != play(J, K, CHECK)
    assert (state == "P0:J P1:K [Bet]") is False
    with pytest.raises(TypeError):
        state < play(J, K, BET)
    with pytest.raises(TypeError, match="unhashable"):
        hash(state)
    with pytest.raises(TypeError, match="^argument 'card_p1': "):
        KuhnState(J, 2)


def test_history_is_an_unchecked_immutable_sequence():
    empty = KuhnHistory()
    calls = empty.push(CALL).push(CALL)
    assert str(calls) == "[Call, Call]" and calls.actions() == [CALL, CALL]
    assert empty.is_empty() and len(empty) == 0 and empty.len() == 0 and empty.last() is None
    assert str(empty) == "[]" and repr(empty) == "KuhnHistory([])"
    h = history(CHECK, BET)
    assert (len(h), h.len(), h.is_empty(), h.last()) == (2, 2, False, BET)
    assert repr(h) == "KuhnHistory([Check, Bet])"
    assert not empty and h
    with pytest.raises(TypeError, match="^argument 'action': "):
        empty.push("Check")


@pytest.mark.parametrize(
    "left, right, equal",
    [
        (history(), history(), True),
        (history(CHECK, BET), history(CHECK, BET), True),
        (history(CHECK), history(CHECK, BET), False),
        (history(BET, CHECK), history(CHECK, BET), False),
        (history(CHECK), history(BET), False),
    ],
)
def test_history_equality(left, right, equal):
    assert (left == right) is equal and (left != right) is not equal
    assert (hash(left) == hash(right)) is equal


def test_info_set():
    info_set = KuhnInfoSet(Q, history(CHECK))
    assert info_set.card == Q and info_set.history == history(CHECK)
    assert str(info_set) == "Q[Check]" and repr(info_set) == "KuhnInfoSet(Q[Check])"
    assert str(KuhnInfoSet(J, history(CHECK, BET))) == "J[Check, Bet]"
    assert info_set == KuhnInfoSet(Q, history(CHECK))
    assert info_set != KuhnInfoSet(K, history(CHECK)) and info_set != KuhnInfoSet(Q, history(BET))
    assert len({info_set, KuhnInfoSet(Q, history(CHECK)), KuhnInfoSet(Q, history())}) == 2
    with pytest.raises(TypeError):
        info_set < info_set
    with pytest.raises(TypeError, match="^argument 'card': "):
        KuhnInfoSet(1, history())
    with pytest.raises(TypeError, match="^argument 'history': "):
        KuhnInfoSet(Q, [CHECK])


def test_cards_and_actions():
    assert [str(c) for c in (J, Q, K)] == ["J", "Q", "K"]
    assert [repr(c) for c in (J, Q, K)] == ["KuhnCard.Jack", "KuhnCard.Queen", "KuhnCard.King"]
    assert [hash(c) for c in (J, Q, K)] == [0, 1, 2]
    assert J < Q < K and K > J and J <= J and K >= Q and not (Q < J)
    assert KuhnCard.QUEEN is KuhnCard.QUEEN
    assert [str(a) for a in (CHECK, BET, CALL, FOLD)] == ["Check", "Bet", "Call", "Fold"]
    assert repr(FOLD) == "KuhnAction.Fold"
    assert [hash(a) for a in (CHECK, BET, CALL, FOLD)] == [0, 1, 2, 3]
    assert CHECK == CHECK and CHECK != BET


@pytest.mark.parametrize("value, other", [(J, 0), (CHECK, 0), (history(), []), (KuhnInfoSet(J, history()), "J[]")])
def test_foreign_operands(value, other):
    assert (value == other) is False and value != other
    with pytest.raises(TypeError):
        value < other


def test_ordering_actions_is_refused():
    with pytest.raises(TypeError):
        CHECK < BET


@pytest.mark.parametrize("cls", [KuhnCard, KuhnAction])
def test_enumerations_have_no_constructor(cls):
    with pytest.raises(TypeError, match=f"^cannot create 'builtins.{cls.__name__}' instances$"):
        cls()


@pytest.mark.parametrize(
    "member, signature",
    [
        (KuhnHistory, "()"),
        (KuhnHistory.push, "($self, action)"),
        (KuhnHistory.len, "($self)"),
        (KuhnHistory.last, "($self)"),
        (KuhnInfoSet, "(card, history)"),
        (KuhnState, "(card_p0, card_p1)"),
        (KuhnState.card, "($self, player)"),
        (KuhnState.apply, "($self, action)"),
        (KuhnState.info_set, "($self, player)"),
        (KuhnState.legal_actions, "($self)"),
    ],
    ids=lambda m: getattr(m, "__qualname__", None),
)
def test_text_signatures(member, signature):
    assert member.__text_signature__ == signature


def test_history_and_info_set_hash_their_content_with_zero_key_siphash13():
    histories = [(), (CHECK,), (BET, CALL), (CHECK, BET, FOLD), (CALL, CALL, CALL, CALL)]
    cards = [J, Q, K]
    words = [[len(actions)] + [hash(a) for a in actions] for actions in histories]
    messages = [struct.pack(f"<{len(w)}Q", *w) for w in words]
    messages += [struct.pack(f"<{len(w) + 1}Q", hash(card), *w) for card in cards for w in words]
    expected = [siphash13_zero_keys(m) for m in messages]
    got = [hash(history(*actions)) for actions in histories]
    got += [hash(KuhnInfoSet(card, history(*actions))) for card in cards for actions in histories]
    assert got == expected
    assert messages[0] == bytes(8) and messages[len(histories)] == bytes(16)
