/*
 * Formats a table's forced bets as one line of text; a nonzero bring-in selects the stud form,
 * which never shows blinds.
 */
#include "casino/forced_bets.hpp"

#include "casino/decimal.hpp"

namespace quorbind {

void ForcedBets::append_to(std::string& out) const {
  if (bring_in != 0) {
    out += "Ante: ";
    append_decimal(out, ante);
    out += ", Bring-in: ";
    append_decimal(out, bring_in);
    return;
  }
  out += "SB: ";
  append_decimal(out, small_blind);
  out += ", BB: ";
  append_decimal(out, big_blind);
  // A zero ante is left out.
  if (ante != 0) {
    out += ", Ante: ";
    append_decimal(out, ante);
  }
}

std::string ForcedBets::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
