// Event log entries, logs and player states: texts, debug forms and the queries the Python layer
// uses.

#include "casino/table_action.hpp"

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "casino/player_state.hpp"
#include "casino/table_log.hpp"
#include "casino/uuid.hpp"
#include "check.hpp"

using namespace quorbind;

namespace {

// Sets one bit of a 64-bit card mask.
constexpr std::uint64_t bit(int b) { return std::uint64_t{1} << b; }
// Mask bit = rank number (deuce 0 .. ace 12) + 13 * suit slot (clubs 0 .. spades 3).
constexpr std::uint64_t kAceSpades = bit(12 + 39);
constexpr std::uint64_t kKingHearts = bit(11 + 26);
constexpr std::uint64_t kAceHearts = bit(12 + 26);
// The flop mask 2♣ A♥ T♦ adds bits 0, 38 and 21: 1 + 274877906944 + 2097152 = 274880004097.
constexpr std::uint64_t kTenDiamonds = bit(8 + 13);
constexpr std::uint64_t kDeuceClubs = bit(0);

// Byte i is 0x10 * i + 0x0F - i, so the bytes run 0x0f, 0x1e, 0x2d up to 0xf0. The text lists them
// in index order as lowercase hex, with dashes after bytes 4, 6, 8 and 10.
Uuid sample_id() {
  Uuid id;
  for (std::uint8_t i = 0; i < 16; ++i) id.bytes[i] = static_cast<std::uint8_t>(0x10 * i + 0x0F - i);
  return id;
}
const std::string kSampleIdText = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";

// Each action has a display text for people and a debug text naming the kind with its payload. In
// these cases cards display from high to low whatever the mask order, while debug prints the raw
// mask. An empty mask leaves the display ending in a colon and a space.
void test_texts() {
  const std::string id = kSampleIdText;
  struct Case {
    TableAction action;
    std::string display;
    std::string debug;
  };
  const Case cases[] = {
      {TableAction{}, "Pause", "Pause"},
      {TableAction::NewHand, "New Hand", "NewHand"},
      {TableAction::ResetTable, "Table reset for next hand", "ResetTable"},
      {TableAction::fold(3), "Seat 3 folds", "Fold(3)"},
      {TableAction::forced_bet_small_blind(1, 50), "Seat 1 puts in Small Blind of 50", "ForcedBetSmallBlind(1, 50)"},
      {TableAction::raise(4, 300), "Seat 4 raises to 300", "Raise(4, 300)"},
      {TableAction::dealing_x_cards(12), "Dealing out 12 cards", "DealingXCards(12)"},
      {TableAction::dealt(2, kKingHearts | kAceSpades), "Seat 2 is dealt A♠ K♥", "Dealt(2, Bard(2251937252638720))"},
      {TableAction::muck_player_cards(2, kKingHearts | kAceSpades), "Muck player 2's cards: A♠ K♥",
       "MuckPlayerCards(2, Bard(2251937252638720))"},
      {TableAction::dealt_flop(kDeuceClubs | kAceHearts | kTenDiamonds), "Flop is A♥ T♦ 2♣",
       "DealtFlop(Bard(274880004097))"},
      {TableAction::muck_cards(0), "Muck cards: ", "MuckCards(Bard(0))"},
      // The split pot holds the player count first but shows the amount first.
      {TableAction::split_pot(3, 200), "200 split pot between 3 players", "SplitPot(3, 200)"},
      // A seated player shows the id before the seat.
      {TableAction::player_seated(5, sample_id()), "Player " + id + " is seated at Seat 5",
       "PlayerSeated(5, " + id + ")"},
      {TableAction::table_open(sample_id()), "Table " + id + " is now open", "TableOpen(" + id + ")"},
      {TableAction::player_wins(1, sample_id(), kAceSpades | kKingHearts, 150, 300),
       "Seat 1 (Player " + id + ") wins 150 of a pot of 300 with A♠ K♥",
       "PlayerWins(1, " + id + ", Bard(2251937252638720), 150, 300)"},
      {TableAction::player_loses(0, sample_id(), kDeuceClubs, 75), "Seat 0 (Player " + id + ") loses 75 with 2♣",
       "PlayerLoses(0, " + id + ", Bard(1), 75)"},
      {TableAction::invalid_player_action(2, {PlayerState::Raise, 300}), "Invalid action by Seat 2: Raise to 300",
       "InvalidPlayerAction(2, Raise(300))"},
      {TableAction::invalid_player_action(7, PlayerState::Fold), "Invalid action by Seat 7: Fold",
       "InvalidPlayerAction(7, Fold)"},
      {TableAction::chip_audit_failed(3000, 2990), "Chip audit failed: expected 3000 chips, found 2990",
       "ChipAuditFailed(3000, 2990)"},
      {TableAction::close_it_out(18446744073709551615u), "Close out the hand with a 18446744073709551615 pot",
       "CloseItOut(18446744073709551615)"},
      {TableAction::showdown(255), "255 seats in showdown", "Showdown(255)"},
  };
  // Both texts must match exactly.
  for (const Case& c : cases) {
    CHECK_TEXT(c.action.display(), c.display);
    CHECK_TEXT(c.action.debug(), c.debug);
  }
}

// Builds one kind-only action per kind index below kVariantCount. All names must differ, 17 kinds
// report the kind name Other, and every other kind's kind_name equals its name.
void test_kind_names() {
  std::set<std::string_view> names;
  int others = 0;
  for (int k = 0; k < TableAction::kVariantCount; ++k) {
    TableAction a{static_cast<TableAction::Kind>(k)};
    names.insert(a.name());
    if (a.kind_name() == "Other") {
      ++others;
    } else {
      CHECK(a.kind_name() == a.name());
    }
  }
  // A repeated name would shrink the set below the kind count.
  CHECK(names.size() == TableAction::kVariantCount);
  CHECK(others == 17);
  CHECK(TableAction::variant_name(TableAction::ChipAuditFailed) == "ChipAuditFailed");
  CHECK(TableAction{TableAction::ChipAuditFailed}.kind_name() == "ChipAuditFailed");
  CHECK(TableAction::variant_name(TableAction::HandAborted) == "HandAborted");
  // The kinds reported as Other include stud bring-ins, aborted hands, showdowns, wins, losses and
  // deck audits.
  for (auto kind : {TableAction::StudBringInPost, TableAction::HandAborted, TableAction::Showdown,
                    TableAction::PlayerWins, TableAction::PlayerLoses, TableAction::DeckPassesAudit}) {
    CHECK(TableAction{kind}.kind_name() == "Other");
  }
  for (auto kind : {TableAction::ResetTable, TableAction::CloseItOut, TableAction::DealingXCards}) {
    CHECK(TableAction{kind}.kind_name() == TableAction::variant_name(kind));
  }
}

// Over one kind-only action per kind, 22 kinds report a seat and 20 an amount. Whether a query
// answers depends on the kind, as the cases below show.
void test_seat_and_amount() {
  int with_seat = 0;
  int with_amount = 0;
  for (int k = 0; k < TableAction::kVariantCount; ++k) {
    TableAction a{static_cast<TableAction::Kind>(k)};
    with_seat += a.seat().has_value();
    with_amount += a.amount().has_value();
  }
  CHECK(with_seat == 22);
  CHECK(with_amount == 20);

  CHECK(TableAction::fold(3).seat() == 3);
  CHECK(!TableAction::fold(3).amount());
  CHECK(TableAction::bet(2, 40).amount() == 40u);
  // Variants whose payload holds a seat that is not reported.
  CHECK(!TableAction::player_wins_main_pot(4, 120).seat());
  CHECK(TableAction::player_wins_main_pot(4, 120).amount() == 120u);
  CHECK(!TableAction::forced_bet(1, 5).seat());
  CHECK(!TableAction::closes_the_action(1).seat());
  // Counts are never seats.
  CHECK(!TableAction::dealing_x_cards(4).seat());
  CHECK(!TableAction::split_pot(3, 200).seat());
  CHECK(!TableAction::showdown(2).seat());
  // PlayerWins reports the amount won, not the pot.
  TableAction wins = TableAction::player_wins(6, sample_id(), kAceSpades, 150, 300);
  CHECK(wins.seat() == 6);
  CHECK(wins.amount() == 150u);
  CHECK(TableAction::player_loses(6, sample_id(), kAceSpades, 90).amount() == 90u);
  // Amount-holding payloads that report no amount.
  CHECK(!TableAction::chip_audit_failed(3000, 2990).amount());
  CHECK(!TableAction::split_pot(3, 200).amount());
  CHECK(!TableAction::hand_aborted(500).amount());
}

// The static_asserts fail the build, not a CHECK, if any of the three types stops being trivially
// copyable. Equality compares the kind and the whole payload. The same fields under bet and call
// differ, and so do actions that differ only in a pot or in a nested state's amount.
void test_value_semantics() {
  static_assert(std::is_trivially_copyable_v<TableAction>);
  static_assert(std::is_trivially_copyable_v<PlayerState>);
  static_assert(std::is_trivially_copyable_v<Uuid>);
  // A default action is a Pause.
  CHECK(TableAction{} == TableAction{TableAction::Pause});
  CHECK(TableAction{}.kind() == TableAction::Pause);
  CHECK(TableAction::chip_audit_failed(3000, 2990) == TableAction::chip_audit_failed(3000, 2990));
  CHECK(TableAction::chip_audit_failed(3000, 2990) != TableAction::chip_audit_failed(3000, 2991));
  CHECK(TableAction::player_wins(1, sample_id(), 0, 150, 300) != TableAction::player_wins(1, sample_id(), 0, 150, 301));
  CHECK(TableAction::bet(2, 40) != TableAction::call(2, 40));
  CHECK(TableAction::invalid_player_action(2, {PlayerState::Bet, 1}) !=
        TableAction::invalid_player_action(2, {PlayerState::Bet, 2}));
}

// A default Uuid is all zeros. new_v4 makes random ids whose text carries the version digit 4 at
// index 14 and a variant digit of 8, 9, a or b at index 19. The text is lowercase hex with dashes
// at 8, 13, 18 and 23, and two fresh ids are expected to differ.
void test_uuid() {
  CHECK(Uuid{}.is_nil());
  CHECK_TEXT(Uuid{}.to_string(), "00000000-0000-0000-0000-000000000000");
  CHECK_TEXT(sample_id().to_string(), kSampleIdText);
  Uuid a = Uuid::new_v4();
  Uuid b = Uuid::new_v4();
  CHECK(a != b);
  CHECK(!a.is_nil());
  std::string text = a.to_string();
  CHECK(text.size() == 36);
  CHECK(text[8] == '-' && text[13] == '-' && text[18] == '-' && text[23] == '-');
  CHECK(text[14] == '4');
  CHECK(std::string_view{"89ab"}.find(text[19]) != std::string_view::npos);
  CHECK(text.find_first_not_of("0123456789abcdef-") == std::string::npos);
}

// A default PlayerState is Ready. States with an amount show it in both texts, and raises show the
// target with "to".
void test_player_state_texts() {
  struct Case {
    PlayerState state;
    const char* display;
    const char* debug;
  };
  const Case cases[] = {
      {PlayerState{}, "Ready for next hand", "Ready"},
      {PlayerState::YetToAct, "Yet to act", "YetToAct"},
      {PlayerState::Check, "Check", "Check"},
      {{PlayerState::Blind, 50}, "Blind 50", "Blind(50)"},
      {{PlayerState::Bet, 0}, "Bet 0", "Bet(0)"},
      {{PlayerState::Call, 100}, "Call 100", "Call(100)"},
      {{PlayerState::Raise, 300}, "Raise to 300", "Raise(300)"},
      {{PlayerState::ReRaise, 900}, "Re-raise to 900", "ReRaise(900)"},
      {{PlayerState::AllIn, 1500}, "All-in with 1500", "AllIn(1500)"},
      {{PlayerState::Showdown, 40}, "Showdown with 40", "Showdown(40)"},
      {PlayerState::Fold, "Fold", "Fold"},
      {PlayerState::Out, "Out", "Out"},
  };
  for (const Case& c : cases) {
    CHECK_TEXT(c.state.display(), c.display);
    CHECK_TEXT(c.state.debug(), c.debug);
  }
  // States without an amount drop one given to them.
  CHECK((PlayerState{PlayerState::Fold, 5} == PlayerState::Fold));
  CHECK((PlayerState{PlayerState::Fold, 5}.amount() == 0));
  // Bet keeps its amount, so two bets differ by it.
  CHECK((PlayerState{PlayerState::Bet, 5} != PlayerState{PlayerState::Bet, 6}));
}

// Each kind is probed with amount 10. Ready counts as in the hand but not active. Fold is the only
// folded state and is out of the hand. Out answers false to every predicate.
void test_player_state_predicates() {
  struct Case {
    PlayerState::Kind kind;
    bool active, in_hand, all_in, yet_to_act, folded, ready;
  };
  const Case cases[] = {
      {PlayerState::Ready, false, true, false, false, false, true},
      {PlayerState::YetToAct, true, true, false, true, false, false},
      {PlayerState::Check, true, true, false, false, false, false},
      {PlayerState::Blind, true, true, false, false, false, false},
      {PlayerState::Bet, true, true, false, false, false, false},
      {PlayerState::Call, true, true, false, false, false, false},
      {PlayerState::Raise, true, true, false, false, false, false},
      {PlayerState::ReRaise, true, true, false, false, false, false},
      {PlayerState::AllIn, true, true, true, false, false, false},
      {PlayerState::Showdown, true, true, false, false, false, false},
      {PlayerState::Fold, false, false, false, false, true, false},
      {PlayerState::Out, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    PlayerState s{c.kind, 10};
    CHECK(s.is_active() == c.active);
    CHECK(s.is_in_hand() == c.in_hand);
    CHECK(s.is_all_in() == c.all_in);
    CHECK(s.is_yet_to_act() == c.yet_to_act);
    CHECK(s.is_folded() == c.folded);
    CHECK(s.is_ready() == c.ready);
  }

  // can_given holds for Ready, YetToAct and Out, and for Blind at 0 and at 50. Showdown, Bet,
  // Call, ReRaise and AllIn pass only with amount 0 here. Check, Fold and Raise at 20 are refused.
  struct Given {
    PlayerState state;
    bool can_given;
  };
  const Given given[] = {
      {PlayerState::Ready, true},       {PlayerState::YetToAct, true},      {PlayerState::Out, true},
      {{PlayerState::Blind, 0}, true},  {{PlayerState::Blind, 50}, true},   {PlayerState::Check, false},
      {PlayerState::Fold, false},       {{PlayerState::Showdown, 0}, true}, {{PlayerState::Showdown, 40}, false},
      {{PlayerState::Bet, 0}, true},    {{PlayerState::Bet, 20}, false},    {{PlayerState::Call, 0}, true},
      {{PlayerState::Call, 20}, false}, {{PlayerState::Raise, 20}, false},  {{PlayerState::ReRaise, 0}, true},
      {{PlayerState::AllIn, 0}, true},  {{PlayerState::AllIn, 20}, false},
  };
  for (const Given& g : given) CHECK(g.state.can_given() == g.can_given);
}

// The queries of a log snapshot: the newest entry, the newest player action and the blinds.
void test_table_log() {
  using A = TableAction;
  // Each case lists the log's entries oldest first, then the expected newest entry, newest player
  // action and blind state.
  struct Case {
    std::vector<A> entries;
    std::optional<A> last;
    std::optional<A> last_player_action;
    bool blinds;
  };
  // An empty log answers neither query. Both blinds count when posted in either order, here big
  // before small. Blinds, prompts, table opens, deals, bring-ins, EndHand and pot wins are not
  // player actions, while folds, checks, all-ins and closes_the_action are.
  const Case cases[] = {
      {{}, std::nullopt, std::nullopt, false},
      // A dead small blind alone has not posted the blinds.
      {{A::table_open(sample_id()), A::forced_bet_small_blind(1, 0), A::action_to(2)},
       A::action_to(2),
       std::nullopt,
       false},
      {{A::forced_bet_big_blind(2, 100), A::fold(0), A::forced_bet_small_blind(1, 50)},
       A::forced_bet_small_blind(1, 50),
       A::fold(0),
       true},
      // Newer entries that are not player actions are skipped.
      {{A::bet(1, 100), A::check(2), A::action_to(3), A::bring_it_in(100), A::dealt_flop(kAceSpades),
        A::stud_bring_in_post(3, 10)},
       A::stud_bring_in_post(3, 10),
       A::check(2),
       false},
      {{A::raise(0, 300), A::all_in(1, 40), A{A::EndHand}}, A{A::EndHand}, A::all_in(1, 40), false},
      {{A::call(4, 0), A::closes_the_action(4), A::player_wins_main_pot(4, 80)},
       A::player_wins_main_pot(4, 80),
       A::closes_the_action(4),
       false},
  };
  for (const Case& c : cases) {
    // The log is built straight from the entry list.
    TableLog log{c.entries};
    CHECK(log.last() == c.last);
    CHECK(log.last_player_action() == c.last_player_action);
    CHECK(log.have_posted_blinds() == c.blinds);
  }
}

}  // namespace

// finish turns the collected CHECK results into the exit status.
int main() {
  test_texts();
  test_kind_names();
  test_seat_and_amount();
  test_value_semantics();
  test_uuid();
  test_player_state_texts();
  test_player_state_predicates();
  test_table_log();
  return quorbind::testing::finish();
}
