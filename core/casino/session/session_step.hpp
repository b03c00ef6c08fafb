#pragma once
// Where a session's hand stands: a seat must act, a street was dealt, the hand is complete, or
// advancing it failed with a table error.

#include <cstdint>
#include <optional>

#include "qv_error.hpp"

namespace quorbind {

struct SessionStep {
  enum Kind : std::uint8_t { PlayerToAct, StreetAdvanced, HandComplete, Failed };

  Kind kind = HandComplete;
  std::uint8_t seat = 0;           // PlayerToAct only
  std::optional<QVError> error{};  // Failed only

  static constexpr SessionStep player_to_act(std::uint8_t seat) { return {PlayerToAct, seat, std::nullopt}; }
  static constexpr SessionStep street_advanced() { return {StreetAdvanced, 0, std::nullopt}; }
  static constexpr SessionStep hand_complete() { return {HandComplete, 0, std::nullopt}; }
  static SessionStep failed(QVError error) { return {Failed, 0, error}; }

  // "PlayerToAct", "Failed".
  const char* name() const;
};

}  // namespace quorbind
