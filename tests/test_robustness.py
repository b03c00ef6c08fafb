"""Garbage arguments to every member raise ordinary exceptions: never a crash, never an internal failure."""

import inspect
import itertools

import pytest

import _quorbind
from quorbind import (
    Bard,
    BetSize,
    BetSizings,
    Ev,
    Board,
    Card,
    Cards,
    Combo,
    Combos,
    Game,
    HandRankClass,
    HoleCards,
    IndexCardMap,
    PotOdds,
    Qualifier,
    Percentage,
    Pluribus,
    Rank,
    Outs,
    Ranks,
    RiverEval,
    SevenFiveBCM,
    Solver,
    SolverConfig,
    Suit,
    Two,
)

# Members that write files or run for a long time on any valid input.
SKIPPED = {"generate_csv"}

GARBAGE = [None, -1, 0, 3, 2**70, 1.5, "", "As Kh", "\ud800", "x" * 10000, [], [1, "a"], (1,), object()]

GAME = Game(HoleCards.parse("As Kh 8d Kc"), Board.parse("Ac 8h 7h 9s"))
RIVER_GAME = Game(HoleCards.parse("As Kh 8d Kc"), Board.parse("Ac 8h 7h 9s 2d"))

def seated_dealer():
    dealer = _quorbind.Dealer(_quorbind.ForcedBets(50, 100), 3)
    dealer.seat_player(_quorbind.Player("A", 1000))
    dealer.seat_player(_quorbind.Player("B", 1000))
    return dealer


def started_session():
    session = _quorbind.PokerSession.heads_up(_quorbind.ForcedBets(50, 100))
    session.start_hand()
    return session


SAMPLES = {
    "Rank": lambda: Rank.ACE,
    "Suit": lambda: Suit.SPADES,
    "Bard": lambda: Bard.from_u64(2**51 + 1),
    "Ranks": lambda: Ranks.parse("A K 2"),
    "HandRankClass": lambda: HandRankClass.ROYAL_FLUSH,
    "PotOdds": lambda: PotOdds(200, 100),
    "Percentage": lambda: Percentage(7, 10),
    "SevenFiveBCM": lambda: SevenFiveBCM.from_cards(Cards.parse("As Ks Qs Js Ts 2c 3d")),
    "IndexCardMap": lambda: IndexCardMap.from_cards(Cards.parse("As Ks Qs Js Ts")),
    "FlopEval": lambda: GAME.flop_eval(),
    "TurnEval": lambda: GAME.turn_eval(),
    "CaseEvals": lambda: GAME.turn_case_evals(),
    "Eval": lambda: GAME.turn_eval_for_player(0),
    "HandRank": lambda: GAME.turn_eval_for_player(0).hand_rank(),
    "Outs": lambda: Outs.from_case_evals(GAME.turn_case_evals()),
    "WinLoseDraw": lambda: GAME.flop_eval().to_win_lose_draw(),
    "Ev": lambda: Ev(GAME.flop_eval().to_win_lose_draw(), PotOdds(200, 100)),
    "RiverEval": lambda: RiverEval.from_game(RIVER_GAME),
    "Card": lambda: Card.parse("As"),
    "Cards": lambda: Cards.parse("As Kh 7d"),
    "Two": lambda: Two.parse("As Kh"),
    "HoleCards": lambda: HoleCards.parse("As Kh 8d Kc"),
    "Board": lambda: Board.parse("Ac 8h 7h 9s"),
    "Game": lambda: Game(HoleCards.parse("As Kh 8d Kc"), Board.parse("Ac 8h 7h 9s")),
    "BetSize": lambda: BetSize.two_thirds_pot(),
    "BetSizings": lambda: BetSizings.uniform([BetSize.pot()]),
    "Qualifier": lambda: Qualifier.SUITED,
    "Combo": lambda: Combo.parse("AKs"),
    "Combos": lambda: Combos.parse("QQ+, AK"),
    "Twos": lambda: Combos.parse("QQ+, AK").explode(),
    "ComboPairs": lambda: Combos.parse("QQ+, AK").combo_pairs(),
    "Versus": lambda: _quorbind.Versus.with_board(Two.parse("As Kh"), Combos.parse("QQ"), Board.parse("Ac 8h 7h 9s")),
    "RangeEquity": lambda: _quorbind.RangeEquity(Combos.parse("QQ"), Combos.parse("AK"), Board.parse("Ac 8h 7h")),
    "KuhnCard": lambda: _quorbind.KuhnCard.QUEEN,
    "KuhnAction": lambda: _quorbind.KuhnAction.BET,
    "KuhnHistory": lambda: _quorbind.KuhnHistory().push(_quorbind.KuhnAction.CHECK),
    "KuhnInfoSet": lambda: _quorbind.KuhnInfoSet(_quorbind.KuhnCard.KING, _quorbind.KuhnHistory()),
    "KuhnState": lambda: _quorbind.KuhnState(_quorbind.KuhnCard.JACK, _quorbind.KuhnCard.KING),
    "KuhnStrategy": lambda: _quorbind.KuhnStrategy.default(),
    "KuhnCfr": lambda: _quorbind.KuhnCfr(),
    "Pluribus": lambda: Pluribus.parse("STATE:1:r200fc/c:AsKs|QhQd/3h7s5c:-5|5:a|b"),
    "PluribusEvent": lambda: Pluribus.parse("STATE:1:r200fc/c:AsKs|QhQd/3h7s5c:-5|5:a|b").actions()[0],
    "Dealer": lambda: seated_dealer(),
    "PokerSession": lambda: started_session(),
    "SessionStep": lambda: started_session().next_step(),
    "PlayerAction": lambda: _quorbind.PlayerAction.raise_(300),
    "PlayerNoCell": lambda: _quorbind.PlayerNoCell("A", 500),
    "SeatNoCell": lambda: _quorbind.SeatNoCell(_quorbind.PlayerNoCell("A", 500)),
    "SeatsNoCell": lambda: _quorbind.TableNoCell.heads_up(_quorbind.ForcedBets(50, 100)).seats(),
    "TableNoCell": lambda: _quorbind.TableNoCell.heads_up(_quorbind.ForcedBets(50, 100)),
}


def members():
    for name in _quorbind.__all__:
        cls = getattr(_quorbind, name)
        if not isinstance(cls, type):
            continue
        for attr, member in vars(cls).items():
            if attr.startswith("_") or attr in SKIPPED or not callable(member):
                continue
            yield name, attr


def call_with(target, arity):
    for args in itertools.product(GARBAGE, repeat=arity) if arity <= 2 else [tuple(GARBAGE[:arity])]:
        try:
            target(*args)
        except Exception:
            pass


@pytest.mark.parametrize("class_name, member_name", list(members()))
def test_garbage_arguments_raise_ordinary_exceptions(class_name, member_name):
    cls = getattr(_quorbind, class_name)
    raw = inspect.getattr_static(cls, member_name)
    if isinstance(raw, staticmethod) or type(raw).__name__ == "builtin_function_or_method":
        target = getattr(cls, member_name)
    elif class_name in SAMPLES:
        target = getattr(SAMPLES[class_name](), member_name)
    else:
        pytest.skip("no sample instance")
    try:
        arity = len(inspect.signature(target).parameters)
    except (TypeError, ValueError):
        arity = 1
    call_with(target, arity)
