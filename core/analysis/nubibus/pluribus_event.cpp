/*
 * Names the event kind; only Raise leaves the switch, so its amount is appended in decimal.
 */
#include "analysis/nubibus/pluribus_event.hpp"

namespace quorbind {

std::string PluribusEvent::to_string() const {
  switch (kind_) {
    case Kind::Fold:
      return "Fold";
    case Kind::Call:
      return "Call";
    case Kind::Raise:
      break;
  }
  return "Raise(" + std::to_string(amount_) + ")";
}

}  // namespace quorbind
