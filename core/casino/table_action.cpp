/*
 * Turns one table-log entry into text, either as a display sentence or as a debug form made of the
 * variant name and its payload. A constant table indexed by Kind gives each variant its name, a
 * sentence template with "{}" holes, and the payload fields that fill those holes. append_form
 * walks the template for display, or a fixed field order for debug, and writes each field through
 * one shared lambda. seat() and amount() return a payload field only for the variants their
 * switches list; every other variant gets nullopt.
 */
#include "casino/table_action.hpp"

#include <array>
#include <charconv>

#include "card/card.hpp"

namespace quorbind {

namespace {

// The payload fields. A variant's payload holds its fields in the order of this enumeration.
enum class Field : std::uint8_t { End, Seat, Count, Id, Cards, Amount, SecondAmount, State };

// One row per Kind. Slots of shown left out of the initializer become End, because End is
// enumerator zero. The longest row (PlayerWins) uses five of the six slots.
struct VariantText {
  std::string_view name;
  // The display text; each "{}" takes the next field of `shown`.
  std::string_view text;
  // The payload fields in the order the display text shows them, End-terminated.
  std::array<Field, 6> shown;
};

using enum Field;
// The table is indexed by kind_, so its rows must follow the enumeration's order. In each text,
// the number of "{}" holes must equal the number of non-End slots in shown, because append_form
// takes one field per hole.
constexpr std::array<VariantText, TableAction::kVariantCount> kVariantTexts = {{
    {"Pause", "Pause", {}},
    {"TableOpen", "Table {} is now open", {Id}},
    {"PlayerSeated", "Player {} is seated at Seat {}", {Id, Seat}},
    {"NewHand", "New Hand", {}},
    {"ShuffleDeck", "Shuffle Deck", {}},
    {"SetButton", "Set Button to Seat {}", {Seat}},
    {"MoveButton", "Move Button to Seat {}", {Seat}},
    {"ForcedBets", "Forced Bets", {}},
    {"ForcedBet", "Seat {} puts in forced bet of {}", {Seat, Amount}},
    {"ForcedBetSmallBlind", "Seat {} puts in Small Blind of {}", {Seat, Amount}},
    {"ForcedBetBigBlind", "Seat {} puts in Big Blind of {}", {Seat, Amount}},
    {"BetAnteForced", "Seat {} Antes {}", {Seat, Amount}},
    {"StudBringInPost", "Seat {} posts {} bring-in", {Seat, Amount}},
    {"DealingXCards", "Dealing out {} cards", {Count}},
    {"Dealt", "Seat {} is dealt {}", {Seat, Cards}},
    {"DealtFlop", "Flop is {}", {Cards}},
    {"DealtTurn", "Turn is {}", {Cards}},
    {"DealtRiver", "River is {}", {Cards}},
    {"DealtPlayers", "Dealt Players", {}},
    {"ForceDealt", "Seat {} is force-dealt {}", {Seat, Cards}},
    {"BringItIn", "Brings in {}", {Amount}},
    {"ActionTo", "Action to Seat {}", {Seat}},
    {"Check", "Seat {} checks", {Seat}},
    {"Bet", "Seat {} bets {}", {Seat, Amount}},
    {"Call", "Seat {} calls {}", {Seat, Amount}},
    {"Raise", "Seat {} raises to {}", {Seat, Amount}},
    {"AllIn", "Seat {} goes all in with {}", {Seat, Amount}},
    {"Fold", "Seat {} folds", {Seat}},
    {"PotSize", "Pot size is {}", {Amount}},
    {"SplitPots", "Split Pots", {}},
    {"MainPot", "Main Pot is {}", {Amount}},
    {"SidePot", "Side Pot is {}", {Amount}},
    {"SplitPot", "{} split pot between {} players", {Amount, Count}},
    {"MuckCards", "Muck cards: {}", {Cards}},
    {"MuckPlayerCards", "Muck player {}'s cards: {}", {Seat, Cards}},
    {"TakePlayerCards", "Take player {}'s cards: {}", {Seat, Cards}},
    {"TakeBoardCards", "Take board cards: {}", {Cards}},
    {"ClosesTheAction", "Seat {} closes the action", {Seat}},
    {"CloseItOut", "Close out the hand with a {} pot", {Amount}},
    {"EndHand", "End Hand", {}},
    {"HandAborted", "Hand aborted; {} returned to players", {Amount}},
    {"ResetTable", "Table reset for next hand", {}},
    {"Showdown", "{} seats in showdown", {Count}},
    {"PlayerMucksCards", "Seat {} mucks their cards", {Seat}},
    {"AllFoldedTo", "All folded to Seat {}", {Seat}},
    {"PlayerWinsSidePot", "Seat {} wins side pot of {}", {Seat, Amount}},
    {"PlayerWinsMainPot", "Seat {} wins main pot of {}", {Seat, Amount}},
    {"PlayerLosesSidePot", "Seat {} loses side pot of {}", {Seat, Amount}},
    {"PlayerLosesMainPot", "Seat {} loses main pot of {}", {Seat, Amount}},
    {"PlayerWins", "Seat {} (Player {}) wins {} of a pot of {} with {}", {Seat, Id, Amount, SecondAmount, Cards}},
    {"PlayerLoses", "Seat {} (Player {}) loses {} with {}", {Seat, Id, Amount, Cards}},
    {"InvalidAction", "Invalid Action", {}},
    {"InvalidPlayerAction", "Invalid action by Seat {}: {}", {Seat, State}},
    {"NotEnoughCards", "Not enough cards to deal", {}},
    {"TooManyCards", "Too many cards to deal", {}},
    {"InvalidSeatNumber", "Invalid Seat Number", {}},
    {"DeckPassesAudit", "Deck passes audit", {}},
    {"ChipAuditFailed", "Chip audit failed: expected {} chips, found {}", {Amount, SecondAmount}},
}};

// The debug form writes fields in this order, not in display order. PlayerWins displays Seat, Id,
// Amount, SecondAmount, Cards, but its debug form writes Seat, Id, Cards, Amount, SecondAmount.
constexpr std::array<Field, 7> kPayloadOrder = {Seat, Count, Id, Cards, Amount, SecondAmount, State};

// A linear scan of all six slots. End is never looked up, because kPayloadOrder does not contain
// it.
constexpr bool shows(const VariantText& v, Field field) {
  for (Field f : v.shown) {
    if (f == field) return true;
  }
  return false;
}

void append_decimal(std::string& out, std::uint64_t value) {
  // The largest uint64 has 20 decimal digits, so to_chars always fits here.
  char buf[20];
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  out.append(buf, end);
}

// The cards of a mask in deck order (A♠ K♠ .. 2♣), joined by single spaces.
void append_mask_cards(std::string& out, std::uint64_t mask) {
  bool first = true;
  // Bits are visited from 51 down to 0, so higher bits print first. Bits above 51 are ignored, and
  // an empty mask appends nothing.
  for (int bit = 51; bit >= 0; --bit) {
    if (!(mask >> bit & 1)) continue;
    // A space goes before every card except the first, so no separator leads or trails.
    if (!first) out += ' ';
    card_from_mask_bit(bit).append_to(out);
    first = false;
  }
}

}  // namespace

// kind must be below kVariantCount, the size of the table.
std::string_view TableAction::variant_name(Kind kind) { return kVariantTexts[kind].name; }

std::string_view TableAction::kind_name() const {
  // This depends on the enumeration's order: Showdown through DeckPassesAudit are 15 contiguous
  // kinds, and all of them map to "Other". ChipAuditFailed comes after that range and keeps its
  // own name.
  bool other = kind_ == StudBringInPost || kind_ == HandAborted || (kind_ >= Showdown && kind_ <= DeckPassesAudit);
  return other ? std::string_view{"Other"} : name();
}

std::optional<std::uint8_t> TableAction::seat() const {
  // Unlisted variants get nullopt even when their factory stored a seat, as ForcedBet and
  // ClosesTheAction do.
  switch (kind_) {
    case PlayerSeated:
    case SetButton:
    case MoveButton:
    case ForcedBetSmallBlind:
    case ForcedBetBigBlind:
    case BetAnteForced:
    case StudBringInPost:
    case Dealt:
    case ForceDealt:
    case ActionTo:
    case Check:
    case Bet:
    case Call:
    case Raise:
    case AllIn:
    case Fold:
    case MuckPlayerCards:
    case TakePlayerCards:
    case AllFoldedTo:
    case PlayerWins:
    case PlayerLoses:
    case InvalidPlayerAction:
      return seat_;
    default:
      return std::nullopt;
  }
}

std::optional<std::uint64_t> TableAction::amount() const {
  // SplitPot, HandAborted and ChipAuditFailed store amount_ but are not listed, so they get
  // nullopt.
  switch (kind_) {
    case ForcedBet:
    case ForcedBetSmallBlind:
    case ForcedBetBigBlind:
    case BetAnteForced:
    case StudBringInPost:
    case BringItIn:
    case Bet:
    case Call:
    case Raise:
    case AllIn:
    case PotSize:
    case MainPot:
    case SidePot:
    case CloseItOut:
    case PlayerWinsSidePot:
    case PlayerWinsMainPot:
    case PlayerLosesSidePot:
    case PlayerLosesMainPot:
    case PlayerWins:
    case PlayerLoses:
      return amount_;
    default:
      return std::nullopt;
  }
}

// The display text, or the debug form: the variant name with the payload in parentheses.
void TableAction::append_form(std::string& out, bool debug_form) const {
  // Writes one payload field. End writes nothing.
  auto append_field = [&](Field field) {
    switch (field) {
      case Seat:
        append_decimal(out, seat_);
        break;
      case Count:
        append_decimal(out, count_);
        break;
      case Id:
        id_.append_to(out);
        break;
      case Cards:
        // The debug form shows the raw mask as a decimal number, so a mask of 5 writes "Bard(5)".
        if (debug_form) {
          out += "Bard(";
          append_decimal(out, cards_);
          out += ')';
        } else {
          append_mask_cards(out, cards_);
        }
        break;
      case Amount:
        append_decimal(out, amount_);
        break;
      case SecondAmount:
        append_decimal(out, second_amount_);
        break;
      case State:
        // The state has separate writers for the two forms.
        debug_form ? state_.append_debug(out) : state_.append_display(out);
        break;
      case End:
        break;
    }
  };
  const VariantText& v = kVariantTexts[kind_];
  if (debug_form) {
    out += v.name;
    // A variant without payload writes its bare name, with no parentheses, as in "NewHand".
    if (v.shown[0] == End) return;
    // The first field is preceded by "(" and each later one by ", ". A Fold at seat 3 gives
    // "Fold(3)".
    std::string_view separator = "(";
    for (Field f : kPayloadOrder) {
      if (!shows(v, f)) continue;
      out += separator;
      separator = ", ";
      append_field(f);
    }
    out += ')';
    return;
  }
  std::size_t field = 0;
  std::size_t pos = 0;
  // Copies the text up to each hole, then the next shown field. For "Seat {} bets {}" with seat 2
  // and amount 50, this writes "Seat ", 2, " bets ", then 50.
  for (std::size_t hole; (hole = v.text.find("{}", pos)) != std::string_view::npos; pos = hole + 2) {
    out += v.text.substr(pos, hole - pos);
    append_field(v.shown[field++]);
  }
  // Writes the text after the last hole. When the text has no holes, that is the whole text.
  out += v.text.substr(pos);
}

// Appends to out without clearing it, so several entries can share one buffer.
void TableAction::append_display(std::string& out) const { append_form(out, false); }

// Builds the display form in a fresh string.
std::string TableAction::display() const {
  std::string out;
  append_form(out, false);
  return out;
}

// Builds the debug form in a fresh string.
std::string TableAction::debug() const {
  std::string out;
  append_form(out, true);
  return out;
}

}  // namespace quorbind
