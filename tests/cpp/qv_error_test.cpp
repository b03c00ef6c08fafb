// Library error texts: every variant's message and name, and the two data-carrying variants.

#include "qv_error.hpp"

#include <set>
#include <string>

#include "check.hpp"

int main() {
  using quorbind::QVError;
  using quorbind::TableAction;

  // display() yields the human message of a kind, while debug() yields the variant's name, as the
  // SqlError and DBConnectionError checks show.
  CHECK_TEXT(QVError(QVError::ActionIsntFinished).display(), "Action isn't finished Error");
  CHECK_TEXT(QVError(QVError::NotImplemented).display(), "Operation not yet implemented");
  CHECK_TEXT(QVError(QVError::InvalidCardIndex).display(), "Invalid Card Index Error");
  CHECK_TEXT(QVError(QVError::BcmUnavailable).display(), "Binary Card Map data unavailable (set QUORVANE_75BCM_PATH)");
  CHECK_TEXT(QVError(QVError::InvalidAlpha).display(), "Invalid alpha: must be in [0, 1/3]");
  CHECK_TEXT(QVError(QVError::SqlError).debug(), "SqlError");
  CHECK_TEXT(QVError(QVError::DBConnectionError).debug(), "DBConnectionError");

  // The audit variant carries the expected count first and the actual count second, and both texts
  // print them in that order.
  QVError audit = QVError::chip_audit_failed(1000, 990);
  CHECK_TEXT(audit.display(), "Chip audit failed: expected 1000 chips, found 990");
  CHECK_TEXT(audit.debug(), "ChipAuditFailed { expected: 1000, actual: 990 }");

  // The out-of-order variant wraps a TableAction: display() spells the action in words, and
  // debug() nests the action's own debug form inside the variant name.
  QVError order = QVError::table_action_out_of_order(TableAction::fold(3));
  CHECK_TEXT(order.display(), "Table Action Out of Order Error: Seat 3 folds");
  CHECK_TEXT(order.debug(), "TableActionOutOfOrder(Fold(3))");

  // Names and messages are distinct and complete for all 54 variants.
  std::set<std::string> names, messages;
  // Every index below kVariantCount is cast to a Kind, and each set drops repeats, so a size of 54
  // means no two variants share a name or a message.
  for (int k = 0; k < QVError::kVariantCount; ++k) {
    QVError e{static_cast<QVError::Kind>(k)};
    names.insert(e.debug());
    messages.insert(e.display());
  }
  CHECK_TEXT(std::to_string(names.size()), "54");
  CHECK_TEXT(std::to_string(messages.size()), "54");

  return quorbind::testing::finish();
}
