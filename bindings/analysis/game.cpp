// Python class Game.

#include "play/game.hpp"

#include <optional>
#include <string>
#include <utility>

#include "analysis/case_evals.hpp"
#include "glue/class_def.hpp"
#include "play/stages/flop_eval.hpp"
#include "play/stages/turn_eval.hpp"

namespace quorbind::py {
namespace {

// The example's 44 river cases are 52 cards minus four hole cards and four board cards.
constexpr std::string_view kDoc =
    "A Texas Hold'em game combining hole cards and a board.\n"
    "\n"
    "Use `turn_case_evals()` to calculate all possible river outcomes.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import HoleCards, Board, Game\n"
    "    >>> game = Game(HoleCards.parse(\"As Kh 8d Kc\"), Board.parse(\"Ac 8h 7h 9s\"))\n"
    "    >>> print(game)\n"
    "    DEALT: [A\u2660 K\u2665, K\u2663 8\u2666] FLOP: A\u2663 8\u2665 7\u2665, TURN: 9\u2660, RIVER: __\n"
    "    >>> game.has_dealt_turn()\n"
    "    True\n"
    "    >>> len(game.turn_case_evals())\n"
    "    44\n";

// The Python constructor builds the Game from the two arguments, passed by the keywords hole_cards
// and board.
Game make(const HoleCards& hole_cards, const Board& board) { return Game{hole_cards, board}; }
// The repr elides both parts; str, from Game::to_string, shows the dealt cards and every street.
std::string to_repr(const Game&) { return "Game(hole_cards=..., board=...)"; }

// FlopEval::from_game already yields an optional, so its empty result passes through as Python
// None when the board has no flop.
std::optional<FlopEval> flop_eval(const Game& game) { return FlopEval::from_game(game); }

// TurnEval::try_from reports failure through a Result. That is turned into an empty optional, so
// Python sees None and the error's detail is dropped.
std::optional<TurnEval> turn_eval(const Game& game) {
  Result<TurnEval> turn = TurnEval::try_from(game);
  if (!turn) return std::nullopt;
  return std::move(turn).value();
}

// turn_case_evals is bound from TurnEval::case_evals, not from a Game member, yet Python calls it
// on a Game object like the rest.
const glue::ClassDef<Game> game_class{
    "Game",
    kDoc,
    {
        glue::constructor<&make>({"hole_cards", "board"}),
        glue::method<&flop_eval>("flop_eval",
                                 "Evaluate all players' best hands and win percentages at the flop.\n"
                                 "\n"
                                 "Returns None if the board does not have a flop."),
        glue::method<&turn_eval>("turn_eval",
                                 "Evaluate all players' best hands, win percentages, and outs at the turn.\n"
                                 "\n"
                                 "Returns None if the board does not have a turn card."),
        glue::method<&TurnEval::case_evals>("turn_case_evals",
                                            "Calculate case evaluations for all possible river cards at the turn.\n"
                                            "\n"
                                            "Returns a CaseEvals with one entry per possible river card."),
        glue::method<&Game::turn_eval_for_player>(
            "turn_eval_for_player", {"index"},
            "Returns the best five-card Eval for the player at the given index (0-based) from their\n"
            "hole cards, the flop and the turn.\n"
            "Raises ValueError if index is out of range."),
        glue::method<&Game::turn_remaining_board>(
            "turn_remaining_board",
            "Returns the cards not on the flop or turn, in deck order; hole cards are included."),
        glue::method<&Game::flop_and_turn>(
            "flop_and_turn", "Returns the flop cards followed by the turn card, leaving out blank cards."),
        glue::method<&Game::has_dealt_turn>("has_dealt_turn", "True if the board has a turn card dealt."),
        glue::method<&Game::river_display>("river_display",
                                           "Returns the formatted river result string showing each player's final\n"
                                           "hand and the winner.\n"
                                           "\n"
                                           "Returns an empty string if the board does not have a river card."),
        glue::method<&Game::turn_nuts_display>(
            "turn_nuts_display",
            "Returns the formatted list of every distinct best hand still possible at the turn,\n"
            "strongest first.\n"
            "\n"
            "Returns an empty string if the board does not have a turn card."),
        glue::str<&Game::to_string>(),
        glue::repr<&to_repr>(),
    },
};

// Ties the Game definition to the number 29 in the glue layer.
const glue::Registration<Game> registration{29, game_class};

}  // namespace
}  // namespace quorbind::py
