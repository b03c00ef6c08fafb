#pragma once
// One entry of a table's event log: something that happened at the table (a seat filled, a
// blind posted, a card dealt, a bet, a pot paid, a failed chip audit). A flat value, so that a
// log is an array copied in one piece.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "casino/player_state.hpp"
#include "casino/uuid.hpp"

namespace quorbind {

class TableAction {
 public:
  enum Kind : std::uint8_t {
    Pause,
    TableOpen,
    PlayerSeated,
    NewHand,
    ShuffleDeck,
    SetButton,
    MoveButton,
    ForcedBets,
    ForcedBet,
    ForcedBetSmallBlind,
    ForcedBetBigBlind,
    BetAnteForced,
    StudBringInPost,
    DealingXCards,
    Dealt,
    DealtFlop,
    DealtTurn,
    DealtRiver,
    DealtPlayers,
    ForceDealt,
    BringItIn,
    ActionTo,
    Check,
    Bet,
    Call,
    Raise,
    AllIn,
    Fold,
    PotSize,
    SplitPots,
    MainPot,
    SidePot,
    SplitPot,
    MuckCards,
    MuckPlayerCards,
    TakePlayerCards,
    TakeBoardCards,
    ClosesTheAction,
    CloseItOut,
    EndHand,
    HandAborted,
    ResetTable,
    Showdown,
    PlayerMucksCards,
    AllFoldedTo,
    PlayerWinsSidePot,
    PlayerWinsMainPot,
    PlayerLosesSidePot,
    PlayerLosesMainPot,
    PlayerWins,
    PlayerLoses,
    InvalidAction,
    InvalidPlayerAction,
    NotEnoughCards,
    TooManyCards,
    InvalidSeatNumber,
    DeckPassesAudit,
    ChipAuditFailed,
  };
  static constexpr int kVariantCount = 58;

  constexpr TableAction() = default;
  // A variant without payload (NewHand, ResetTable, ...).
  constexpr TableAction(Kind kind) : kind_(kind) {  // NOLINT: a bare variant is an entry
    if (!std::is_constant_evaluated()) store_words(kind, 0, 0, 0);
  }

  // The variants with payload. Cards are 52-bit card masks (bit = rank number + 13 * suit slot).
  static constexpr TableAction table_open(const Uuid& table) { return with_id(TableOpen, 0, table); }
  static constexpr TableAction player_seated(std::uint8_t seat, const Uuid& player) {
    return with_id(PlayerSeated, seat, player);
  }
  static constexpr TableAction set_button(std::uint8_t seat) { return with_seat(SetButton, seat); }
  static constexpr TableAction move_button(std::uint8_t seat) { return with_seat(MoveButton, seat); }
  static constexpr TableAction forced_bet(std::uint8_t seat, std::uint64_t amount) {
    return with_seat_amount(ForcedBet, seat, amount);
  }
  static constexpr TableAction forced_bet_small_blind(std::uint8_t seat, std::uint64_t amount) {
    return with_seat_amount(ForcedBetSmallBlind, seat, amount);
  }
  static constexpr TableAction forced_bet_big_blind(std::uint8_t seat, std::uint64_t amount) {
    return with_seat_amount(ForcedBetBigBlind, seat, amount);
  }
  static constexpr TableAction bet_ante_forced(std::uint8_t seat, std::uint64_t amount) {
    return with_seat_amount(BetAnteForced, seat, amount);
  }
  static constexpr TableAction stud_bring_in_post(std::uint8_t seat, std::uint64_t amount) {
    return with_seat_amount(StudBringInPost, seat, amount);
  }
  // The number of cards dealt in one deal, all seats together.
  static constexpr TableAction dealing_x_cards(std::uint8_t cards) { return with_count(DealingXCards, cards); }
  static constexpr TableAction dealt(std::uint8_t seat, std::uint64_t cards) {
    return with_seat_cards(Dealt, seat, cards);
  }
  static constexpr TableAction dealt_flop(std::uint64_t cards) { return with_cards(DealtFlop, cards); }
  static constexpr TableAction dealt_turn(std::uint64_t cards) { return with_cards(DealtTurn, cards); }
  static constexpr TableAction dealt_river(std::uint64_t cards) { return with_cards(DealtRiver, cards); }
  static constexpr TableAction force_dealt(std::uint8_t seat, std::uint64_t cards) {
    return with_seat_cards(ForceDealt, seat, cards);
  }
  static constexpr TableAction bring_it_in(std::uint64_t amount) { return with_amount(BringItIn, amount); }
  static constexpr TableAction action_to(std::uint8_t seat) { return with_seat(ActionTo, seat); }
  static constexpr TableAction check(std::uint8_t seat) { return with_seat(Check, seat); }
  static constexpr TableAction bet(std::uint8_t seat, std::uint64_t amount) {
    return with_seat_amount(Bet, seat, amount);
  }
  static constexpr TableAction call(std::uint8_t seat, std::uint64_t amount) {
    return with_seat_amount(Call, seat, amount);
  }
  static constexpr TableAction raise(std::uint8_t seat, std::uint64_t to) { return with_seat_amount(Raise, seat, to); }
  static constexpr TableAction all_in(std::uint8_t seat, std::uint64_t amount) {
    return with_seat_amount(AllIn, seat, amount);
  }
  static constexpr TableAction fold(std::uint8_t seat) { return with_seat(Fold, seat); }
  static constexpr TableAction pot_size(std::uint64_t amount) { return with_amount(PotSize, amount); }
  static constexpr TableAction main_pot(std::uint64_t amount) { return with_amount(MainPot, amount); }
  static constexpr TableAction side_pot(std::uint64_t amount) { return with_amount(SidePot, amount); }
  static constexpr TableAction split_pot(std::uint8_t players, std::uint64_t amount) {
    return packed(SplitPot, 0, players, 0, amount);
  }
  static constexpr TableAction muck_cards(std::uint64_t cards) { return with_cards(MuckCards, cards); }
  static constexpr TableAction muck_player_cards(std::uint8_t seat, std::uint64_t cards) {
    return with_seat_cards(MuckPlayerCards, seat, cards);
  }
  static constexpr TableAction take_player_cards(std::uint8_t seat, std::uint64_t cards) {
    return with_seat_cards(TakePlayerCards, seat, cards);
  }
  static constexpr TableAction take_board_cards(std::uint64_t cards) { return with_cards(TakeBoardCards, cards); }
  static constexpr TableAction closes_the_action(std::uint8_t seat) { return with_seat(ClosesTheAction, seat); }
  static constexpr TableAction close_it_out(std::uint64_t pot) { return with_amount(CloseItOut, pot); }
  static constexpr TableAction hand_aborted(std::uint64_t returned) { return with_amount(HandAborted, returned); }
  static constexpr TableAction showdown(std::uint8_t seats) { return with_count(Showdown, seats); }
  static constexpr TableAction player_mucks_cards(std::uint8_t seat) { return with_seat(PlayerMucksCards, seat); }
  static constexpr TableAction all_folded_to(std::uint8_t seat) { return with_seat(AllFoldedTo, seat); }
  static constexpr TableAction player_wins_side_pot(std::uint8_t seat, std::uint64_t amount) {
    return with_seat_amount(PlayerWinsSidePot, seat, amount);
  }
  static constexpr TableAction player_wins_main_pot(std::uint8_t seat, std::uint64_t amount) {
    return with_seat_amount(PlayerWinsMainPot, seat, amount);
  }
  static constexpr TableAction player_loses_side_pot(std::uint8_t seat, std::uint64_t amount) {
    return with_seat_amount(PlayerLosesSidePot, seat, amount);
  }
  static constexpr TableAction player_loses_main_pot(std::uint8_t seat, std::uint64_t amount) {
    return with_seat_amount(PlayerLosesMainPot, seat, amount);
  }
  static constexpr TableAction player_wins(std::uint8_t seat, const Uuid& player, std::uint64_t hand, std::uint64_t won,
                                           std::uint64_t pot) {
    TableAction a = with_id(PlayerWins, seat, player);
    a.cards_ = hand;
    a.amount_ = won;
    a.second_amount_ = pot;
    return a;
  }
  static constexpr TableAction player_loses(std::uint8_t seat, const Uuid& player, std::uint64_t hand,
                                            std::uint64_t lost) {
    TableAction a = with_id(PlayerLoses, seat, player);
    a.cards_ = hand;
    a.amount_ = lost;
    return a;
  }
  static constexpr TableAction invalid_player_action(std::uint8_t seat, PlayerState state) {
    TableAction a = with_seat(InvalidPlayerAction, seat);
    a.state_ = state;
    return a;
  }
  static constexpr TableAction chip_audit_failed(std::uint64_t expected, std::uint64_t found) {
    return packed(ChipAuditFailed, 0, 0, 0, expected, found);
  }

  constexpr Kind kind() const { return kind_; }
  // The variant name, e.g. "ForcedBetSmallBlind".
  std::string_view name() const { return variant_name(kind_); }
  static std::string_view variant_name(Kind kind);
  // The variant name, or "Other" for StudBringInPost, HandAborted and Showdown .. DeckPassesAudit.
  std::string_view kind_name() const;

  // The seat of the 22 variants that report one (not ForcedBet, ClosesTheAction,
  // PlayerMucksCards or the side/main pot wins and losses).
  std::optional<std::uint8_t> seat() const;
  // The first amount of the 20 variants that report one: the amount won or lost for
  // PlayerWins and PlayerLoses; never for SplitPot, HandAborted or ChipAuditFailed.
  std::optional<std::uint64_t> amount() const;

  // "Seat 3 folds", "Seat 2 is dealt A♠ K♥".
  void append_display(std::string& out) const;
  std::string display() const;
  // "Fold(3)", "Dealt(2, Bard(2251937252638720))", "NewHand".
  std::string debug() const;

  friend constexpr bool operator==(const TableAction&, const TableAction&) = default;

 private:
  void append_form(std::string& out, bool debug_form) const;

  static constexpr TableAction with_seat(Kind kind, std::uint8_t seat) { return packed(kind, seat, 0, 0, 0); }
  static constexpr TableAction with_count(Kind kind, std::uint8_t count) { return packed(kind, 0, count, 0, 0); }
  static constexpr TableAction with_amount(Kind kind, std::uint64_t amount) { return packed(kind, 0, 0, 0, amount); }
  static constexpr TableAction with_cards(Kind kind, std::uint64_t cards) { return packed(kind, 0, 0, cards, 0); }
  static constexpr TableAction with_seat_amount(Kind kind, std::uint8_t seat, std::uint64_t amount) {
    return packed(kind, seat, 0, 0, amount);
  }
  static constexpr TableAction with_seat_cards(Kind kind, std::uint8_t seat, std::uint64_t cards) {
    return packed(kind, seat, 0, cards, 0);
  }
  static constexpr TableAction with_id(Kind kind, std::uint8_t seat, const Uuid& id) {
    TableAction a = with_seat(kind, seat);
    a.id_ = id;
    return a;
  }

  // An entry without id or state.
  static constexpr TableAction packed(Kind kind, std::uint8_t seat, std::uint8_t count, std::uint64_t cards,
                                      std::uint64_t amount, std::uint64_t second_amount = 0) {
    TableAction a;
    if (std::is_constant_evaluated()) {
      a.kind_ = kind;
      a.seat_ = seat;
      a.count_ = count;
      a.cards_ = cards;
      a.amount_ = amount;
      a.second_amount_ = second_amount;
    } else {
      std::uint64_t head = std::uint64_t{kind} | std::uint64_t{seat} << 8 | std::uint64_t{count} << 16;
      a.store_words(head, cards, amount, second_amount);
    }
    return a;
  }

  // The entry's bytes: zero as one 64-byte value, then the words that carry the head (kind, seat
  // and count), the cards and the amounts. The compiler then stores only the zero bytes that no
  // word covers. Field by field an entry took nine stores, and a log fills with them; built whole
  // in registers, it took shuffles on one port.
  __extension__ typedef std::uint64_t Words __attribute__((vector_size(64)));
  void store_words(std::uint64_t head, std::uint64_t cards, std::uint64_t amount, std::uint64_t second_amount) {
    static_assert(std::endian::native == std::endian::little);
    static_assert(sizeof(TableAction) == 64 && offsetof(TableAction, seat_) == 1 &&
                  offsetof(TableAction, count_) == 2 && offsetof(TableAction, cards_) == 24 &&
                  offsetof(TableAction, amount_) == 32 && offsetof(TableAction, second_amount_) == 40 &&
                  offsetof(TableAction, state_) == 48);
    auto* bytes = reinterpret_cast<unsigned char*>(this);
    Words zero{};
    std::memcpy(bytes, &zero, sizeof zero);
    std::memcpy(bytes, &head, sizeof head);
    std::memcpy(bytes + offsetof(TableAction, cards_), &cards, sizeof cards);
    std::memcpy(bytes + offsetof(TableAction, amount_), &amount, sizeof amount);
    std::memcpy(bytes + offsetof(TableAction, second_amount_), &second_amount, sizeof second_amount);
  }

  // Fields a variant does not carry stay zero, so equality compares the payload alone.
  Kind kind_ = Pause;
  std::uint8_t seat_ = 0;
  std::uint8_t count_ = 0;
  Uuid id_{};
  std::uint64_t cards_ = 0;
  std::uint64_t amount_ = 0;
  // The pot of PlayerWins; the chips found by ChipAuditFailed.
  std::uint64_t second_amount_ = 0;
  PlayerState state_{};
};

// Converts to the entry that `make` returns, so that a container constructing an entry from it
// (emplace_back) has the entry built straight in the container's new slot.
template <class Make>
struct DeferredTableAction {
  Make make;
  constexpr operator TableAction() const { return make(); }  // NOLINT: converts where the entry goes
};
template <class Make>
DeferredTableAction(Make) -> DeferredTableAction<Make>;

}  // namespace quorbind
