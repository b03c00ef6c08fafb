// Python class FlopEval.

#include "play/stages/flop_eval.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// In the example, the counts add up to 931 + 43 + 16 = 990, the C(45,2) turn-and-river pairs. The
// leading percentage is the win share plus the whole tie share: 94.04 + 1.62 ≈ 95.7.
constexpr std::string_view kDoc =
    "Per-player hand evaluation and win percentages at the flop.\n"
    "\n"
    "Obtain via `game.flop_eval()`. Printing a FlopEval shows each player's\n"
    "best hand, win percentage, and the board state.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import HoleCards, Board, Game\n"
    "    >>> hands = HoleCards.parse(\"6s 6h 5d 5c\")\n"
    "    >>> board = Board.parse(\"9c 6d 5h\")\n"
    "    >>> game = Game(hands, board)\n"
    "    >>> print(game.flop_eval())\n"
    "    The Flop: 9\u2663 6\u2666 5\u2665\n"
    "      Player #0 [6\u2660 6\u2665] 95.7% (94.04%/1.62%) [931/16]\n"
    "         6\u2660 6\u2665 6\u2666 9\u2663 5\u2665 (2185: ThreeSixes)\n"
    "      Player #1 [5\u2666 5\u2663] 6.0% (4.34%/1.62%) [43/16]\n"
    "         5\u2665 5\u2666 5\u2663 9\u2663 6\u2666 (2251: ThreeFives)\n";

// The repr prints no contents; str gives the full per-player report.
std::string to_repr(const FlopEval&) { return "FlopEval(...)"; }

// to_win_lose_draw reports only player 0's wins, losses and draws, not one result per seat.
const glue::ClassDef<FlopEval> flop_eval_class{
    "FlopEval",
    kDoc,
    {
        glue::method<&FlopEval::to_win_lose_draw>(
            "to_win_lose_draw", "Convert to a WinLoseDraw summary of wins, losses, and draws for player 0."),
        glue::str<&FlopEval::to_string>(),
        glue::repr<&to_repr>(),
    },
};

// Ties the FlopEval definition to the number 30 in the glue layer.
const glue::Registration<FlopEval> registration{30, flop_eval_class};

}  // namespace
}  // namespace quorbind::py
