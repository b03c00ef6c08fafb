// Python class RiverEval.

#include "play/stages/river_eval.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// The example board lists five cards, so the river is dealt and from_game succeeds.
constexpr std::string_view kDoc =
    "Hand evaluation at the river stage (complete board).\n"
    "\n"
    "The board is fully dealt, so there is a single deterministic outcome.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import HoleCards, Board, Game, RiverEval\n"
    "    >>> hands = HoleCards.parse(\"6s 6h 5d 5c\")\n"
    "    >>> board = Board.parse(\"9c 6d 5h 5s 8s\")\n"
    "    >>> game = Game(hands, board)\n"
    "    >>> river = RiverEval.from_game(game)\n";

// Gives a fixed placeholder rather than the evaluation, which can't be rebuilt from text; str
// gives the readable form.
std::string to_repr(const RiverEval&) { return "RiverEval(...)"; }

// No constructor is bound, so Python gets instances only through from_game, which needs a board
// with the river dealt. rank_for_player takes a seat index and raises ValueError past the last
// player.
const glue::ClassDef<RiverEval> river_eval_class{
    "RiverEval",
    kDoc,
    {
        glue::static_method<&RiverEval::from_game>(
            "from_game", {"game"},
            "Create a RiverEval from a Game with a complete board. Raises ValueError if river is not dealt."),
        glue::method<&RiverEval::rank_for_player>("rank_for_player", {"index"},
                                                  "Returns the best-hand Eval for the player at the given index "
                                                  "(0-based).\nRaises ValueError if index is out of range."),
        glue::str<&RiverEval::to_string>(),
        glue::repr<&to_repr>(),
    },
};

const glue::Registration<RiverEval> registration{47, river_eval_class};

}  // namespace
}  // namespace quorbind::py
