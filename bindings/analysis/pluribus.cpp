// Python class Pluribus.

#include "analysis/nubibus/pluribus.hpp"

#include <Python.h>

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/nubibus/log_reader.hpp"
#include "analysis/nubibus/results_text.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python docstring; its example walks one log line through index, rounds, hole cards, board and
// winnings.
constexpr std::string_view kDoc =
    "A single hand record from a Pluribus poker log.\n"
    "\n"
    "Each line of a log has the format \"STATE:{index}:{rounds}:{cards}:{winnings}:{players}\".\n"
    "The cards are pipe-separated two-card hands, optionally followed by a slash and the board\n"
    "(flop, then optional turn and river, each after its own slash). The rounds are slash-separated\n"
    "action strings of \"f\" (fold), \"c\" (call) and \"r\" followed by the raise amount.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Pluribus\n"
    "    >>> hand = Pluribus.parse(\"STATE:27:r200ffcfc/cr850cf:Qc4h|Tc9c|8sAs/3h7s5c:-50|-200|250:p1|p2|p3\")\n"
    "    >>> hand.index\n"
    "    27\n"
    "    >>> hand.rounds()\n"
    "    ['r200ffcfc', 'cr850cf']\n"
    "    >>> str(hand.hole_cards)\n"
    "    '[Q\u2663 4\u2665, T\u2663 9\u2663, A\u2660 8\u2660]'\n"
    "    >>> str(hand.board)\n"
    "    'FLOP: 3\u2665 7\u2660 5\u2663, TURN: __, RIVER: __'\n"
    "    >>> hand.winnings\n"
    "    [-50, -200, 250]\n";

// Each getter returns its field by value, so a list handed to Python is a copy, and changing it
// leaves the record unchanged.
std::uint64_t index(const Pluribus& self) { return self.index; }
std::string raw(const Pluribus& self) { return self.raw; }
HoleCards hole_cards(const Pluribus& self) { return self.hole_cards; }
Board board(const Pluribus& self) { return self.board; }
std::vector<std::int64_t> winnings(const Pluribus& self) { return self.winnings; }
std::vector<std::string> players(const Pluribus& self) { return self.players; }
std::vector<std::string> rounds(const Pluribus& self) { return self.rounds; }
std::vector<PluribusEvent> actions(const Pluribus& self) { return self.actions; }

// Checks the index against rounds.size() before indexing, so with two rounds an index of 2 returns
// [] instead of reading past the end. It parses the raw round string again through parse_round on
// every call.
std::vector<PluribusEvent> actions_for_round(const Pluribus& self, std::uint64_t round_index) {
  if (round_index >= self.rounds.size()) return {};
  return Pluribus::parse_round(self.rounds[round_index]);
}

// 4 << 20 is 4194304 bytes, the 4 MiB that read_log's docstring names. If kMaxLogLineBytes
// changes, the build fails here until that text is updated.
static_assert(kMaxLogLineBytes == std::size_t{4} << 20, "read_log's docstring names the line bound");

// The records go into the Python list as they are read, so no second copy of the log is held.
glue::Owned read_log(std::string_view filename) {
  // PyList_New returns a new reference that this function owns until it is handed to glue::Owned
  // at the end.
  PyObject* list = glue::check(PyList_New(0));
  // Any exception from the reader or the callback drops the list's reference before rethrowing, so
  // a partial list does not outlive the call.
  try {
    quorbind::read_log(filename, [list](Pluribus&& hand) {
      // make_instance yields a new reference, and PyList_Append takes its own. The item is
      // released right after the append whether or not the append succeeded.
      PyObject* item = glue::make_instance<Pluribus>(std::move(hand));
      int failed = PyList_Append(list, item);
      Py_DECREF(item);
      // A failed append leaves a Python error set; throwing ErrorSet ends the reading and goes
      // through the catch below.
      if (failed != 0) throw glue::ErrorSet{};
    });
  } catch (...) {
    Py_DECREF(list);
    throw;
  }
  // Owned takes over the list's reference for the return to Python.
  return glue::Owned{list};
}

// repr is a call to parse with the original line in single quotes.
std::string to_repr(const Pluribus& self) { return "Pluribus.parse('" + self.raw + "')"; }

// parse is bound to Pluribus::from_str. display_results is a free function bound as a method, and
// rounds and actions are methods, while the other fields are properties.
const glue::ClassDef<Pluribus> pluribus_class{
    "Pluribus",
    kDoc,
    {
        glue::static_method<&Pluribus::from_str>("parse", {"s"}, "Parse one line of a Pluribus log."),
        glue::static_method<&read_log>(
            "read_log", {"filename"},
            "Read a Pluribus log file, one record per line that parses, in file order. A file that cannot\n"
            "be opened gives []; a read error, a line that is not UTF-8 or a line longer than 4 MiB ends\n"
            "the reading with the records of the lines before it."),
        glue::property<&index>("index", "The hand index."),
        glue::property<&raw>("raw", "The line this record was parsed from."),
        glue::property<&hole_cards>("hole_cards", "The players' hole cards; empty when they could not be read."),
        glue::property<&board>("board", "The board; blank cards for what is not dealt or could not be read."),
        glue::property<&winnings>("winnings", "The winnings per player, positive for a win."),
        glue::property<&players>("players", "The player names in seat order."),
        glue::method<&rounds>("rounds", "Returns the raw betting-round strings."),
        glue::method<&actions>("actions", "Returns every action of every round, in order."),
        glue::method<&actions_for_round>("actions_for_round", {"round_index"},
                                         "Returns the actions of one round (0-based); [] past the last round."),
        glue::method<&display_results>("display_results", "Returns one line per seat with its result."),
        glue::str<&Pluribus::to_string>(),
        glue::repr<&to_repr>(),
    },
};

// Uses pluribus_class, defined above in this file, so it is constructed first.
const glue::Registration<Pluribus> registration{11, pluribus_class};

}  // namespace
}  // namespace quorbind::py
