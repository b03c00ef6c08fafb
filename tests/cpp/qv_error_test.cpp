// Library error texts: every variant's message and name, and the two data-carrying variants.

#include "qv_error.hpp"

#include <cstdio>
#include <set>
#include <string>

namespace {

int passed = 0, failed = 0;

void expect_eq(const std::string& got, const std::string& want, const char* what) {
  if (got == want) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAIL %s: got \"%s\", want \"%s\"\n", what, got.c_str(), want.c_str());
  }
}

}  // namespace

int main() {
  using quorbind::QVError;
  using quorbind::TableAction;

  expect_eq(QVError(QVError::ActionIsntFinished).display(), "Action isn't finished Error", "first message");
  expect_eq(QVError(QVError::NotImplemented).display(), "Operation not yet implemented", "last message");
  expect_eq(QVError(QVError::InvalidCardIndex).display(), "Invalid Card Index Error", "card index");
  expect_eq(QVError(QVError::BcmUnavailable).display(), "Binary Card Map data unavailable (set QUORVANE_75BCM_PATH)",
            "bcm");
  expect_eq(QVError(QVError::InvalidAlpha).display(), "Invalid alpha: must be in [0, 1/3]", "alpha");
  expect_eq(QVError(QVError::SqlError).debug(), "SqlError", "debug name");
  expect_eq(QVError(QVError::DBConnectionError).debug(), "DBConnectionError", "debug name");

  QVError audit = QVError::chip_audit_failed(1000, 990);
  expect_eq(audit.display(), "Chip audit failed: expected 1000 chips, found 990", "audit display");
  expect_eq(audit.debug(), "ChipAuditFailed { expected: 1000, actual: 990 }", "audit debug");

  QVError order = QVError::table_action_out_of_order(TableAction::fold(3));
  expect_eq(order.display(), "Table Action Out of Order Error: Seat 3 folds", "out of order display");
  expect_eq(order.debug(), "TableActionOutOfOrder(Fold(3))", "out of order debug");

  // Names and messages are distinct and complete for all 54 variants.
  std::set<std::string> names, messages;
  for (int k = 0; k < QVError::kVariantCount; ++k) {
    QVError e{static_cast<QVError::Kind>(k)};
    names.insert(e.debug());
    messages.insert(e.display());
  }
  expect_eq(std::to_string(names.size()), "54", "distinct names");
  expect_eq(std::to_string(messages.size()), "54", "distinct messages");

  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
