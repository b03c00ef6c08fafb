#pragma once
// A violated internal assumption: an index outside a table, a missing required entry, a failed
// assertion. It aborts the current call; the Python layer reports it on standard error and
// raises its internal-failure exception. Library errors that callers can expect are QVError.

#include <source_location>
#include <stdexcept>
#include <string>

namespace quorbind {

class InternalFailure : public std::runtime_error {
 public:
  explicit InternalFailure(const std::string& message, std::source_location where = std::source_location::current())
      : std::runtime_error(message), where_(where) {}

  const std::source_location& where() const { return where_; }

 private:
  std::source_location where_;
};

// Checks an internal assumption; throws InternalFailure with the message when it does not hold.
inline void ensure(bool holds, const char* message, std::source_location where = std::source_location::current()) {
  if (!holds) [[unlikely]]
    throw InternalFailure(message, where);
}

}  // namespace quorbind
