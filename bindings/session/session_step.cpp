// Python class SessionStep.

#include "casino/session/session_step.hpp"

#include <optional>
#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "Where a session's hand stands, from PokerSession.next_step: a seat must act (PlayerToAct), a\n"
    "street was dealt (StreetAdvanced), the hand is over (HandComplete), or advancing it failed\n"
    "(Failed).";

std::string kind(const SessionStep& s) { return s.name(); }
// seat is read only for PlayerToAct and error only for Failed. Every other step gives None rather
// than whatever those fields hold.
std::optional<std::uint8_t> seat(const SessionStep& s) {
  if (s.kind != SessionStep::PlayerToAct) return std::nullopt;
  return s.seat;
}
std::optional<std::string> error(const SessionStep& s) {
  if (s.kind != SessionStep::Failed) return std::nullopt;
  return s.error->display();
}
// std::to_string receives the uint8_t seat promoted to an integer, so seat 0 prints as
// SessionStep.PlayerToAct(seat=0), not as a character. A Failed step appends its error's display
// text in parentheses.
std::string to_repr(const SessionStep& s) {
  std::string out = "SessionStep.";
  out += s.name();
  if (s.kind == SessionStep::PlayerToAct) out += "(seat=" + std::to_string(s.seat) + ")";
  if (s.kind == SessionStep::Failed) out += "(" + s.error->display() + ")";
  return out;
}

const glue::ClassDef<SessionStep> session_step_class{
    "SessionStep",
    kDoc,
    {
        glue::method<&kind>("kind", "\"PlayerToAct\", \"StreetAdvanced\", \"HandComplete\" or \"Failed\"."),
        glue::method<&seat>("seat", "The seat that must act, None for the other steps."),
        glue::method<&error>("error", "The error message of a failed step, None for the others."),
        glue::repr<&to_repr>(),
    },
};

// Position 66, just before PokerSession, whose next_step produces these values.
const glue::Registration<SessionStep> registration{66, session_step_class};

}  // namespace
}  // namespace quorbind::py
