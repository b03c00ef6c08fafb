/*
 * Gives QVError its texts from a table of name and message per Kind, indexed directly by the
 * enumerator's value. variant_name returns the name alone. display starts from the message and
 * debug from the name, and both append the stored data only for TableActionOutOfOrder and
 * ChipAuditFailed. For every other kind the data fields are ignored.
 */
#include "qv_error.hpp"

#include <array>
#include <string_view>

namespace quorbind {
namespace {

// Both views refer to string literals, so the texts they return stay valid for the whole run.
struct VariantTexts {
  std::string_view name;
  std::string_view message;
};

// In declaration order; the two data-carrying messages are completed in display().
constexpr std::array<VariantTexts, QVError::kVariantCount> kTexts = {{
    {"ActionIsntFinished", "Action isn't finished Error"},
    {"AlreadyDealt", "Already dealt Error"},
    {"BlankCard", "Blank Card Error"},
    {"Busted", "Player is out of chips"},
    {"CardNotFound", "Card Not Found Error"},
    {"CardCast", "Card Cast Error"},
    {"DBConnectionError", "Unable to connect to DB"},
    {"DuplicateCard", "Duplicate Card Error"},
    {"DuplicateAction", "Duplicate Action Error"},
    {"Fubar", "Unexpected Error"},
    {"Incomplete", "Incomplete Error"},
    {"InvalidAction", "Invalid Action Error"},
    {"InvalidAlpha", "Invalid alpha: must be in [0, 1/3]"},
    {"InsufficientChips", "Insufficient chips Error"},
    {"InsufficientIncrement", "Insufficient increment Error"},
    {"InvalidBetSize", "Invalid bet size: denominator must be non-zero"},
    {"InvalidBinaryFormat", "Invalid binary format Error"},
    {"InvalidCard", "Invalid Card Error"},
    {"InvalidCardNumber", "Invalid Card Number Error"},
    {"InvalidCardCount", "Invalid Card Count Error"},
    {"InvalidComboIndex", "Invalid Combo Index Error"},
    {"InvalidFrequency", "Invalid frequency: must be in [0.0, 1.0]"},
    {"InvalidHand", "Invalid Hand Error"},
    {"InvalidCardIndex", "Invalid Card Index Error"},
    {"InvalidIO", "Invalid IO Error"},
    {"InvalidLength", "Invalid Length Error"},
    {"InvalidPermutationIndex", "Invalid Permutation Index Error"},
    {"InvalidPluribusIndex", "Invalid Pluribus Index Error"},
    {"InvalidPosition", "Invalid Position Error"},
    {"InvalidRangeIndex", "Invalid Range Index Error"},
    {"InvalidRankIndex", "Invalid Rank Index Error"},
    {"InvalidSeatNumber", "Invalid Seat Number Error"},
    {"InvalidShift", "Invalid Shift Error"},
    {"InvalidTableAction", "Invalid Table Action Error"},
    {"Misaligned", "Misaligned Error"},
    {"NoBlankSlots", "No Blank Slots Error"},
    {"NoLow", "No low hand possible Error"},
    {"NotDealt", "Not Dealt Error"},
    {"NotEnoughCards", "Not Enough Cards Error"},
    {"NotEnoughHands", "Not Enough Hands Error"},
    {"PlayerOutOfHand", "Player is out of hand Error"},
    {"SqlError", "SQL Error"},
    {"TableActionOutOfOrder", "Table Action Out of Order Error: "},
    {"TableFull", "Table Full Error"},
    {"TooManyCards", "Too Many Cards Error"},
    {"TooManyHands", "Too Many Hands Error"},
    {"InvalidTwo", "Invalid Two Error"},
    {"RaiseCapReached", "Raise cap reached for this street"},
    {"ExceedsBettingCap", "Raise exceeds betting structure cap"},
    {"ChipAuditFailed", "Chip audit failed: expected "},
    {"BcmUnavailable", "Binary Card Map data unavailable (set QUORVANE_75BCM_PATH)"},
    {"TooManyPlayers", "Too many players for this game's deck"},
    {"InconsistentWins", "Wins record is inconsistent: tie counts differ between players"},
    {"NotImplemented", "Operation not yet implemented"},
}};

}  // namespace

// Indexing by kind relies on the table listing the 54 variants in exactly the enum's order.
// Inserting a variant in one place and not the other shifts every later text.
std::string_view QVError::variant_name(Kind kind) { return kTexts[kind].name; }

std::string QVError::display() const {
  // The message comes first and any data is appended to it, so the two carrying variants have
  // messages that end ready to be continued.
  std::string out{kTexts[kind_].message};
  if (kind_ == TableActionOutOfOrder) {
    // The message already ends in ": ", so the action's display text follows it directly.
    out += action_.display();
  } else if (kind_ == ChipAuditFailed) {
    // For chip_audit_failed(100, 90) this gives "Chip audit failed: expected 100 chips, found 90".
    out += std::to_string(expected_);
    out += " chips, found ";
    out += std::to_string(actual_);
  }
  return out;
}

std::string QVError::debug() const {
  std::string out{kTexts[kind_].name};
  // For an out-of-order action the name is followed by the action's debug text in parentheses, as
  // in "TableActionOutOfOrder(...)".
  if (kind_ == TableActionOutOfOrder) {
    out += '(';
    out += action_.debug();
    out += ')';
  } else if (kind_ == ChipAuditFailed) {
    // For chip_audit_failed(100, 90) this gives "ChipAuditFailed { expected: 100, actual: 90 }".
    out += " { expected: ";
    out += std::to_string(expected_);
    out += ", actual: ";
    out += std::to_string(actual_);
    out += " }";
  }
  return out;
}

}  // namespace quorbind
