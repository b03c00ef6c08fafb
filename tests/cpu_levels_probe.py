"""Prints answers from every kernel that runs per processor level, for tests/test_cpu_levels.py to
compare between processors. Each step takes well under a second on a current processor, so that
the whole script stays short when emulated.

With an argument "avx2" or "avx512", it runs one instruction of that level instead, which an
emulated processor without it must refuse with SIGILL.
"""

import ctypes
import mmap
import sys

# vpxor ymm0, ymm0, ymm0; vzeroupper; ret
AVX2_CODE = bytes.fromhex("c5fdefc0" "c5f877" "c3")
# vpxord zmm0, zmm0, zmm0; vzeroupper; ret
AVX512_CODE = bytes.fromhex("62f17d48efc0" "c5f877" "c3")


def execute(code):
    page = mmap.mmap(-1, mmap.PAGESIZE, prot=mmap.PROT_READ | mmap.PROT_WRITE | mmap.PROT_EXEC)
    page.write(code)
    address = ctypes.addressof(ctypes.c_char.from_buffer(page))
    ctypes.CFUNCTYPE(None)(address)()
    print("executed")


def answers():
    from quorbind import (
        Board,
        Card,
        Combos,
        DealEval,
        Game,
        HoleCards,
        RangeEquity,
        RiverEval,
        Solver,
        SolverConfig,
        Two,
        Versus,
    )

    card = Card.parse("As")
    print(card, repr(card), card.rank().value())

    boards = ["Qs Js Ts 8c 2h", "2c 3d 4h 5s 9c", "Ah Ad Kc Ks 7h", "9h 8h 2h 3c 4h"]
    for board in boards:
        river = RiverEval.from_game(Game(HoleCards.parse("As Ks 8h 8d 7c 6c"), Board.parse(board)))
        print(board, [repr(river.rank_for_player(seat)) for seat in range(3)])

    print(DealEval(HoleCards.parse("As Ah 2d 2c Kh Qh")))
    print(DealEval(HoleCards.parse("As Ah 2d 2c Kh Qh 9s 8s Jd Tc 5h 5c")))

    flop = Game(HoleCards.parse("As Kh 8d 8c"), Board.parse("Ac 8h 7h")).flop_eval()
    print(flop)
    print(repr(flop.to_win_lose_draw()))

    odds = RangeEquity(Combos.parse("QQ+, AK"), Combos.parse("JJ, TT, AQs"), Board.parse("Ad Kh 2s")).combined_odds()
    print(odds)

    hero = Two.parse("Ks Kh")
    villain = Combos.parse("66+, AJs+, KQs")
    print(repr(Versus.combined_odds_at_deal(Versus(hero, villain).hups_at_deal())))
    on_flop = Versus.with_board(hero, villain, Board.parse("Qd 7c 2h"))
    print(repr(on_flop.combined_odds_at_flop()), repr(on_flop.combined_odds_at_turn()))

    # Two hand pairs, whose sums are the same in either order: the order of more pairs changes
    # from run to run, and with it the rounding.
    solver = Solver(SolverConfig(Combos.parse("TT"), Combos.parse("T9s"), Board.parse("Jh Ts 9c 4d 2h"), 1000, 100))
    print([repr(solver.iterate()) for _ in range(3)])
    print(repr(solver.solve()))


if __name__ == "__main__":
    if len(sys.argv) > 1:
        execute({"avx2": AVX2_CODE, "avx512": AVX512_CODE}[sys.argv[1]])
    else:
        answers()
