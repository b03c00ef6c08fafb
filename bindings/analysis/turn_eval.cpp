// Python class TurnEval.

#include "play/stages/turn_eval.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "Per-player hand evaluation, win percentages, and outs at the turn.\n"
    "\n"
    "Obtain via `game.turn_eval()`. Printing a TurnEval shows each player's\n"
    "best hand, win percentage, and outs going into the river.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import HoleCards, Board, Game\n"
    "    >>> hands = HoleCards.parse(\"6s 6h 5d 5c\")\n"
    "    >>> board = Board.parse(\"9c 6d 5h 5s\")\n"
    "    >>> game = Game(hands, board)\n"
    "    >>> print(game.turn_eval())\n"
    "    The Turn: 9\u2663 6\u2666 5\u2665 5\u2660\n"
    "      Player #0 [6\u2660 6\u2665] 2.3% (2.27%/0.00%) [1/0]\n"
    "        HAND: 6\u2660 6\u2665 6\u2666 5\u2660 5\u2665 (271: SixesOverFives)\n"
    "        OUTS: 6\u2663\n"
    "      Player #1 [5\u2666 5\u2663] 97.7% (97.73%/0.00%) [43/0]\n"
    "        HAND: 5\u2660 5\u2665 5\u2666 5\u2663 9\u2663 (124: FourFives)\n"
    "    <BLANKLINE>\n";

// Placeholder repr: the evaluation can't be rebuilt from text, so the full report is left to str.
std::string to_repr(const TurnEval&) { return "TurnEval(...)"; }

// Only str and repr are bound, with no constructor or accessors. Instances come from
// game.turn_eval(), and the printed report is the only way to read their contents from Python.
const glue::ClassDef<TurnEval> turn_eval_class{
    "TurnEval",
    kDoc,
    {
        glue::str<&TurnEval::to_string>(),
        glue::repr<&to_repr>(),
    },
};

const glue::Registration<TurnEval> registration{31, turn_eval_class};

}  // namespace
}  // namespace quorbind::py
