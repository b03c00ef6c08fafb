#pragma once
// The library's error enumeration: 54 variants, each with its message (display) and its
// variant name (debug). Two variants carry data: a table action, and a chip audit's counts.

#include <cstdint>
#include <string>
#include <string_view>

#include "casino/table_action.hpp"

namespace quorbind {

class QVError {
 public:
  enum Kind : std::uint8_t {
    ActionIsntFinished,
    AlreadyDealt,
    BlankCard,
    Busted,
    CardNotFound,
    CardCast,
    DBConnectionError,
    DuplicateCard,
    DuplicateAction,
    Fubar,
    Incomplete,
    InvalidAction,
    InvalidAlpha,
    InsufficientChips,
    InsufficientIncrement,
    InvalidBetSize,
    InvalidBinaryFormat,
    InvalidCard,
    InvalidCardNumber,
    InvalidCardCount,
    InvalidComboIndex,
    InvalidFrequency,
    InvalidHand,
    InvalidCardIndex,
    InvalidIO,
    InvalidLength,
    InvalidPermutationIndex,
    InvalidPluribusIndex,
    InvalidPosition,
    InvalidRangeIndex,
    InvalidRankIndex,
    InvalidSeatNumber,
    InvalidShift,
    InvalidTableAction,
    Misaligned,
    NoBlankSlots,
    NoLow,
    NotDealt,
    NotEnoughCards,
    NotEnoughHands,
    PlayerOutOfHand,
    SqlError,
    TableActionOutOfOrder,
    TableFull,
    TooManyCards,
    TooManyHands,
    InvalidTwo,
    RaiseCapReached,
    ExceedsBettingCap,
    ChipAuditFailed,
    BcmUnavailable,
    TooManyPlayers,
    InconsistentWins,
    NotImplemented,
  };
  static constexpr int kVariantCount = 54;

  constexpr QVError(Kind kind) : kind_(kind) {}  // NOLINT: a bare variant is an error value

  static QVError table_action_out_of_order(const TableAction& action) {
    QVError e{TableActionOutOfOrder};
    e.action_ = action;
    return e;
  }
  static constexpr QVError chip_audit_failed(std::uint64_t expected, std::uint64_t actual) {
    QVError e{ChipAuditFailed};
    e.expected_ = expected;
    e.actual_ = actual;
    return e;
  }

  constexpr Kind kind() const { return kind_; }
  const TableAction& action() const { return action_; }
  constexpr std::uint64_t expected() const { return expected_; }
  constexpr std::uint64_t actual() const { return actual_; }

  // The message, e.g. "Invalid Card Index Error".
  std::string display() const;
  // The variant name, with its data for the two data-carrying variants.
  std::string debug() const;
  static std::string_view variant_name(Kind kind);

  friend bool operator==(const QVError&, const QVError&) = default;

 private:
  Kind kind_;
  std::uint64_t expected_ = 0;
  std::uint64_t actual_ = 0;
  TableAction action_{};
};

}  // namespace quorbind
