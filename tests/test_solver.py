"""The river solver from Python: configuration, iterations, solves and their results, checked
against an independent model of the algorithm written here with plain dicts and the module's own
hand evaluation; borrow rules, Ctrl-C during a solve, and the memory refusal."""

import subprocess
import sys
import textwrap

import pytest

from alarms import alarm_once, borrowed, sigint_after, sigint_once
from quorbind import (
    ActionFrequencies,
    Board,
    Cards,
    Combos,
    Game,
    HoleCards,
    RiverEval,
    Solver,
    SolverConfig,
    SolverResult,
)

DRY_BOARD = "8h 7d 2c Js 3s"


def config(hero, villain, board=DRY_BOARD, pot=100, stack=1000):
    return SolverConfig(Combos.parse(hero), Combos.parse(villain), Board.parse(board), stack, pot)


# ---- the independent model ----------------------------------------------------------------


def left_to_right_sum(values):
    """Plain floating-point addition in list order, as the algorithm adds (the built-in sum() of
    floats compensates its rounding from Python 3.12 on)."""
    total = 0.0
    for x in values:
        total += x
    return total


def hands_in_order(range_text):
    """The range's hands as the solver lists them: combos in the range's iteration order (its text
    follows it), each combo's hands from the highest down, duplicates kept."""
    if not range_text:
        return []
    combos = Combos.parse(range_text)
    return [hand for piece in str(combos).split(", ") for hand in Combos.parse(piece).explode().to_list()], combos


def river_tree(pot, sizes):
    """Nodes as ("D", player, children) or ("T", pot, kind), root first."""
    nodes = []

    def add(node):
        nodes.append(node)
        return len(nodes) - 1

    def open_node(player, pot, closing):
        children = [add(("T", pot, 2)) if closing else open_node(1 - player, pot, True)]
        for numerator, denominator in sizes:
            bet = pot * numerator // denominator
            fold = add(("T", pot + bet, player))
            call = add(("T", pot + 2 * bet, 2))
            children.append(add(("D", 1 - player, [fold, call])))
        return add(("D", player, children))

    open_node(0, pot, False)
    last = len(nodes) - 1
    return [(n[0], n[1], [last - c for c in n[2]]) if n[0] == "D" else n for n in reversed(nodes)]


class Model:
    """Discounted CFR (regret exponent 1.5, strategy exponent 0) exactly as described, step by step."""

    def __init__(self, hero, villain, board, pot, sizes=((1, 2), (1, 1))):
        self.tree = river_tree(pot, sizes)
        self.t = 0
        self.regrets, self.sums = {}, {}
        for node, (kind, player, children) in enumerate(n for n in self.tree):
            if kind == "D":
                for hand in hero if player == 0 else villain:
                    self.regrets[node, hand] = [0.0] * len(children)
                    self.sums[node, hand] = [0.0] * len(children)
        board_cards = set(Cards.parse(board))

        def cards(hand):
            return {hand.first(), hand.second()}

        self.pairs, self.showdown = [], {}
        for h in hero:
            for v in villain:
                if cards(h) & board_cards or cards(v) & board_cards or cards(h) & cards(v):
                    continue
                self.pairs.append((h, v))
                river = RiverEval.from_game(Game(HoleCards.parse(f"{h} {v}"), Board.parse(board)))
                a, b = river.rank_for_player(0).rank_value(), river.rank_for_player(1).rank_value()
                self.showdown[h, v] = 1 if a < b else 0 if a == b else -1

    def payoff(self, node, h, v):
        _, pot, kind = self.tree[node]
        x = pot * 0.5
        return x if kind == 0 else -x if kind == 1 else [0.0, x, -x][self.showdown[h, v]]

    def walk(self, node, h, v, reach0, reach1, weight):
        kind, player, children = self.tree[node]
        if kind == "T":
            return self.payoff(node, h, v)
        hand = h if player == 0 else v
        regrets, sums = self.regrets[node, hand], self.sums[node, hand]
        total = left_to_right_sum(max(r, 0.0) for r in regrets)
        sigma = [max(r, 0.0) / total for r in regrets] if total > 0 else [1.0 / len(regrets)] * len(regrets)
        for i, s in enumerate(sigma):
            sums[i] += (weight * (reach0 if player == 0 else reach1)) * s
        values = [
            self.walk(c, h, v, reach0 * s, reach1, weight) if player == 0 else self.walk(c, h, v, reach0, reach1 * s, weight)
            for c, s in zip(children, sigma)
        ]
        value = 0.0
        for s, u in zip(sigma, values):
            value += s * u
        for i, u in enumerate(values):
            delta = reach1 * (u - value) if player == 0 else reach0 * (value - u)
            regrets[i] = max(regrets[i] + delta, 0.0)
        return value

    def iterate(self):
        self.t += 1
        power = self.t**1.5
        for table, factor in ((self.regrets, power / (power + 1)), (self.sums, 0.5)):
            for values in table.values():
                values[:] = [x * factor for x in values]
        total = 0.0
        for h, v in self.pairs:
            total += self.walk(0, h, v, 1.0, 1.0, 1.0)
        return total / len(self.pairs) if self.pairs else 0.0

    def profile(self):
        out = {}
        for key, values in self.sums.items():
            total = left_to_right_sum(values)
            out[key] = [x / total for x in values] if total > 0 else [1.0 / len(values)] * len(values)
        return out

    def best_response(self, node, h, v, profile, hero_responds):
        kind, player, children = self.tree[node]
        if kind == "T":
            return self.payoff(node, h, v)
        values = [self.best_response(c, h, v, profile, hero_responds) for c in children]
        if (player == 0) == hero_responds:
            return max(values) if hero_responds else min(values)
        value = 0.0
        for f, c in zip(profile[node, h if player == 0 else v], values):
            value += f * c
        return value

    def exploitability(self):
        if not self.pairs:
            return 0.0
        profile = self.profile()
        a = b = 0.0
        for h, v in self.pairs:
            a += self.best_response(0, h, v, profile, True)
            b += self.best_response(0, h, v, profile, False)
        n = len(self.pairs)
        return (a / n - b / n) * 0.5


def model_and_solver(hero_text, villain_text, board, pot=100):
    hero, hero_range = hands_in_order(hero_text)
    villain, villain_range = hands_in_order(villain_text)
    model = Model(hero, villain, board, pot)
    solver = Solver(SolverConfig(hero_range, villain_range, Board.parse(board), 1000, pot))
    return model, solver


# ---- worked values ------------------------------------------------------------------------

# Aces against kings, each range reduced to one hand by the board: the hero's quads win.
ONE_PAIR = ("AA", "KK", "As Ah Kd Kc 2h")


def test_worked_first_iteration():
    solver = Solver(config(*ONE_PAIR))
    assert solver.iterate() == pytest.approx(725 / 9, abs=1e-12)
    assert solver.iteration() == 1


def test_worked_pair_converges_like_the_model():
    model, solver = model_and_solver(*ONE_PAIR)
    model_values = [model.iterate() for _ in range(10000)]
    result = solver.solve()
    assert result.iterations == 10000
    assert result.exploitability == model.exploitability()
    assert solver.iterate() == model.iterate()
    assert model_values[0] == pytest.approx(725 / 9, abs=1e-12)


@pytest.mark.parametrize(
    "hero, villain, board, pot",
    [
        # Every hand plays the board's straight: showdowns pay nothing, only folds move chips.
        ("KK+", "AKs", "2h 3d 4c 5s 6h", 100),
        # Several combos: the pair order follows the ranges' iteration order.
        ("AA, 72o, KQs", "JJ, T9s", DRY_BOARD, 60),
        ("QQ+, AK", "QQ+, AK", DRY_BOARD, 100),
        # Overlapping combos list their common hands twice.
        ("TT+, QQ+", "AK, AKs", "Kd 9h 4c 4s 2d", 7),
        ("JJ+", "66+", "Jd 6h 6c Js 2d", 1),
        ("AA", "KK", "As Ah Kd Kc 2h", 0),
    ],
)
def test_iterations_match_the_model(hero, villain, board, pot):
    model, solver = model_and_solver(hero, villain, board, pot)
    assert [solver.iterate() for _ in range(4)] == [model.iterate() for _ in range(4)]


def test_solve_reports_the_models_exploitability_on_a_tie_board():
    model, solver = model_and_solver("AKs", "AKs", "2h 3d 4c 5s 6h")
    assert set(model.showdown.values()) == {0}
    for _ in range(10000):
        model.iterate()
    assert solver.solve().exploitability == model.exploitability()


# ---- repeated use, texts, errors ----------------------------------------------------------


def no_pair_solver():
    # Every pair of aces holds a board ace.
    return Solver(config("AA", "KK", "As Ah Ad 2c 3c"))


def test_a_solver_without_pairs():
    solver = no_pair_solver()
    assert [solver.iterate() for _ in range(3)] == [0.0, 0.0, 0.0]
    assert solver.iteration() == 3
    result = solver.solve()
    assert (result.iterations, result.exploitability) == (10003, 0.0)
    assert repr(result) == "SolverResult(iterations=10003, exploitability=0.0000)"


def test_solves_accumulate():
    solver = Solver(config("KK+", "AKs", "2h 3d 4c 5s 6h"))
    assert [solver.solve().iterations for _ in range(2)] == [10000, 20000]
    assert repr(solver) == "Solver(iteration=20000)"


def test_results_are_separate_values():
    solver = no_pair_solver()
    first = solver.solve()
    solver.iterate()
    assert first.iterations == 10000 and solver.iteration() == 10001


@pytest.mark.parametrize(
    "hero, villain, parse_each_time",
    [
        # One combo a side leaves the hand pairs one order, however often the ranges are parsed.
        ("QQ+", "AK", True),
        # Several combos: the order is drawn when a range is built and kept by it and its copies.
        ("QQ+, AK", "JJ-77, AJs, KQs", False),
    ],
)
def test_a_solve_repeats_while_the_order_of_pairs_stays(hero, villain, parse_each_time):
    board = Board.parse("Ks 7d 2c 9h 3s")
    hero_range, villain_range = Combos.parse(hero), Combos.parse(villain)
    values = []
    for _ in range(4):
        if parse_each_time:
            hero_range, villain_range = Combos.parse(hero), Combos.parse(villain)
        values.append(Solver(SolverConfig(hero_range, villain_range, board, 1000, 100)).solve().exploitability)
    assert len(set(values)) == 1, values


def test_empty_ranges_and_blank_boards_give_working_solvers():
    for hero, villain, board in [("AA", "AA", "Ah Ad Ac"), ("22", "33", "Kh Qd Jc Ts")]:
        solver = Solver(config(hero, villain, board))
        assert isinstance(solver.iterate(), float)
    assert repr(Solver(config("AA", "KK", DRY_BOARD))) == "Solver(iteration=0)"


def test_result_text_shows_four_places():
    result = Solver(config(Combos.PERCENT_2_5, Combos.PERCENT_2_5)).solve()
    assert repr(result) == f"SolverResult(iterations=10000, exploitability={result.exploitability:.4f})"
    assert result.exploitability > 0


def test_config_text_and_signatures():
    hero = Combos.parse("QQ+")
    board = Board.parse(DRY_BOARD)
    made = SolverConfig(hero, hero, board, 0, 2**64 - 1)
    assert repr(made) == "SolverConfig(...)"
    assert SolverConfig.__text_signature__ == "(hero_range, villain_range, board, effective_stack, pot)"
    assert Solver.__text_signature__ == "(config)"
    assert Solver.iterate.__text_signature__ == "($self)"


@pytest.mark.parametrize(
    "member, signature",
    [
        (Solver.iteration, "($self)"),
        (Solver.solve, "($self)"),
        (ActionFrequencies.get, "($self, idx)"),
        (ActionFrequencies.is_empty, "($self)"),
        (ActionFrequencies.to_list, "($self)"),
    ],
    ids=lambda m: getattr(m, "__qualname__", None),
)
def test_member_signatures(member, signature):
    assert member.__text_signature__ == signature


@pytest.mark.parametrize(
    "args, error, parameter",
    [
        (("QQ+", Combos.parse("AK"), Board.parse(DRY_BOARD), 1, 1), TypeError, "hero_range"),
        ((Combos.parse("AK"), None, Board.parse(DRY_BOARD), 1, 1), TypeError, "villain_range"),
        ((Combos.parse("AK"), Combos.parse("AK"), DRY_BOARD, 1, 1), TypeError, "board"),
        ((Combos.parse("AK"), Combos.parse("AK"), Board.parse(DRY_BOARD), 1.5, 1), TypeError, "effective_stack"),
        ((Combos.parse("AK"), Combos.parse("AK"), Board.parse(DRY_BOARD), 1, "1"), TypeError, "pot"),
    ],
)
def test_config_argument_errors_name_the_parameter(args, error, parameter):
    with pytest.raises(error, match=f"^argument '{parameter}': "):
        SolverConfig(*args)


@pytest.mark.parametrize("stack, pot", [(-1, 1), (1, 2**64), (2**64, 0)])
def test_config_counts_are_unsigned_64_bit(stack, pot):
    with pytest.raises(OverflowError):
        SolverConfig(Combos.parse("AK"), Combos.parse("AK"), Board.parse(DRY_BOARD), stack, pot)


def test_solver_refuses_what_is_not_a_config():
    with pytest.raises(TypeError, match="^argument 'config': "):
        Solver(Combos.parse("AK"))


@pytest.mark.parametrize("cls", [SolverResult, ActionFrequencies])
def test_result_classes_have_no_constructor(cls):
    with pytest.raises(TypeError, match=f"^cannot create 'builtins.{cls.__name__}' instances$"):
        cls()


def test_a_pot_near_two_to_the_64_does_not_wrap():
    # Pot-size bets called into a pot of 2^64 - 2 make pots of three times that: values scale with
    # the pot (2^63 times those of a pot of 2, to the pots' nearest doubles) instead of wrapping.
    huge = Solver(config(*ONE_PAIR, pot=2**64 - 2))
    small = Solver(config(*ONE_PAIR, pot=2))
    for _ in range(3):
        assert huge.iterate() == small.iterate() * 2.0**63


# ---- borrowing and Ctrl-C -----------------------------------------------------------------


def test_ctrl_c_stops_a_solve_between_iterations():
    solver = Solver(config(Combos.PERCENT_10, Combos.PERCENT_10))
    # Sent once the solve is under way, at a look between iterations, it is seen at the next look:
    # after one iteration at least, whatever the machine's speed.
    with sigint_once(borrowed(solver)), pytest.raises(KeyboardInterrupt):
        solver.solve()
    done = solver.iteration()
    assert 0 < done < 10000
    # The solver keeps its whole iterations and goes on from there.
    solver.iterate()
    assert solver.iteration() == done + 1


def test_the_solver_is_borrowed_during_a_solve():
    solver = Solver(config(Combos.PERCENT_10, Combos.PERCENT_10))
    seen = []

    def handler(*_):
        for call in (solver.iterate, solver.solve, solver.iteration, lambda: repr(solver)):
            try:
                call()
            except RuntimeError as error:
                seen.append(str(error))
        raise KeyboardInterrupt

    with alarm_once(borrowed(solver), handler), pytest.raises(KeyboardInterrupt):
        solver.solve()
    assert seen == ["Already borrowed", "Already borrowed", "Already mutably borrowed", "Already mutably borrowed"]
    assert repr(solver) == f"Solver(iteration={solver.iteration()})"


def biggest_range():
    """490 overlapping combos: about 17,000 hands, many of them listed several times."""
    ranks = "AKQJT98765432"
    pieces = []
    for i, x in enumerate(ranks):
        pieces += [x + x, x + x + "+"]
        for y in ranks[i + 1 :]:
            pieces += [x + y + q + p for q in ("", "s", "o") for p in ("", "+")]
    return ", ".join(p for p in pieces if p not in ("AA+", "AK+", "AKs+", "AKo+"))


def test_ctrl_c_stops_pairing_the_hands():
    # Some 270 million pairs take far longer to pair than the alarm; their list is reserved, not
    # touched, so the interrupted construction costs no memory.
    big = Combos.parse(biggest_range())
    solver = None
    with sigint_after(0.05), pytest.raises(KeyboardInterrupt):
        solver = Solver(SolverConfig(big, big, Board.parse("2c 3d 4h"), 100, 100))
    # Stopped inside the constructor, not after it returned.
    assert solver is None


def test_pairs_that_cannot_fit_raise_memory_error_before_allocating():
    # The same pairs need about 1.6 GB: more than an address space of 1 GB allows.
    script = textwrap.dedent(
        f"""
        import resource
        resource.setrlimit(resource.RLIMIT_AS, (1 << 30, 1 << 30))
        from quorbind import Board, Combos, Solver, SolverConfig
        big = Combos.parse({biggest_range()!r})
        try:
            Solver(SolverConfig(big, big, Board.parse("2c 3d 4h"), 100, 100))
        except MemoryError:
            print("MemoryError")
        """
    )
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=120)
    assert done.stdout.strip().splitlines()[-1] == "MemoryError", done.stderr
