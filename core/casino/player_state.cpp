/*
 * Player-state text comes from one table indexed by kind: the display form reads as prose and the
 * debug form is the variant name, and both add the amount only for Blind through Showdown.
 */
#include "casino/player_state.hpp"

#include <array>
#include <charconv>

namespace quorbind {

namespace {

struct StateText {
  std::string_view name;
  // The display text; an amount-carrying state appends its amount.
  std::string_view text;
};

// Indexed by Kind, so its twelve rows follow the enum's order; each amount state's display text
// ends in a space before its number.
constexpr std::array<StateText, PlayerState::kVariantCount> kStateTexts = {{
    {"Ready", "Ready for next hand"},
    {"YetToAct", "Yet to act"},
    {"Check", "Check"},
    {"Blind", "Blind "},
    {"Bet", "Bet "},
    {"Call", "Call "},
    {"Raise", "Raise to "},
    {"ReRaise", "Re-raise to "},
    {"AllIn", "All-in with "},
    {"Showdown", "Showdown with "},
    {"Fold", "Fold"},
    {"Out", "Out"},
}};

// Twenty characters hold the longest 64-bit value, so to_chars never runs out of room.
void append_decimal(std::string& out, std::uint64_t value) {
  char buf[20];
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  out.append(buf, end);
}

}  // namespace

std::string_view PlayerState::variant_name(Kind kind) { return kStateTexts[kind].name; }

void PlayerState::append_display(std::string& out) const {
  out += kStateTexts[kind_].text;
  if (carries_amount(kind_)) append_decimal(out, amount_);
}

std::string PlayerState::display() const {
  std::string out;
  append_display(out);
  return out;
}

void PlayerState::append_debug(std::string& out) const {
  out += kStateTexts[kind_].name;
  if (!carries_amount(kind_)) return;
  out += '(';
  append_decimal(out, amount_);
  out += ')';
}

std::string PlayerState::debug() const {
  std::string out;
  append_debug(out);
  return out;
}

}  // namespace quorbind
