// Python class Board.

#include "play/board.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "The community cards: flop, turn and river, with blanks for what is not dealt.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorvane import Board\n"
    "    >>> str(Board.parse(\"As Ks Qh\"))\n"
    "    'FLOP: A\u2660 K\u2660 Q\u2665, TURN: __, RIVER: __'\n";

// Builds the repr from to_string, the same text that str shows.
std::string to_repr(const Board& self) { return "Board.parse('" + self.to_string() + "')"; }

// parse accepts three to five cards and leaves the turn and river blank when they are absent.
// turn_cards returns the flop alone until a fourth card is dealt.
const glue::ClassDef<Board> board_class{
    "Board",
    kDoc,
    {
        glue::static_method<&Board::from_str>("parse", {"s"}, "Parse a board of three to five cards from a string."),
        glue::method<&Board::turn_cards>("turn_cards",
                                         "Returns the flop and, when dealt, the turn as a Cards collection."),
        glue::str<&Board::to_string>(),
        glue::repr<&to_repr>(),
    },
};

const glue::Registration<Board> registration{23, board_class};

}  // namespace
}  // namespace quorbind::py
