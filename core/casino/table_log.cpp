/*
 * Read-only queries over a TableLog's entries, searched from the newest end where order matters;
 * on an empty log each returns nullopt or false.
 */
#include "casino/table_log.hpp"

#include <algorithm>

namespace quorbind {

namespace {

// Forced blind posts and every other unlisted kind do not count as player actions.
bool is_player_action(TableAction::Kind kind) {
  switch (kind) {
    case TableAction::Check:
    case TableAction::Bet:
    case TableAction::Call:
    case TableAction::Raise:
    case TableAction::AllIn:
    case TableAction::Fold:
    case TableAction::ClosesTheAction:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<TableAction> TableLog::last() const {
  if (entries.empty()) return std::nullopt;
  return entries.back();
}

std::optional<TableAction> TableLog::last_player_action() const {
  // Reverse iterators make the first match the newest entry.
  auto found =
      std::find_if(entries.rbegin(), entries.rend(), [](const TableAction& a) { return is_player_action(a.kind()); });
  if (found == entries.rend()) return std::nullopt;
  return *found;
}

bool TableLog::have_posted_blinds() const {
  auto posted = [&](TableAction::Kind kind) {
    return std::any_of(entries.begin(), entries.end(), [&](const TableAction& a) { return a.kind() == kind; });
  };
  // Each kind is searched across the whole log, so repeated posts still satisfy the check once.
  return posted(TableAction::ForcedBetSmallBlind) && posted(TableAction::ForcedBetBigBlind);
}

}  // namespace quorbind
