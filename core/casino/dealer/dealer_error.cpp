#include "casino/dealer/dealer_error.hpp"

#include <array>
#include <cstdio>
#include <string_view>

namespace quorbind {

namespace {

constexpr std::array<std::string_view, 10> kNames = {
    "TableError",      "IllegalAction", "TableFull", "NotEnoughPlayers", "HandNotStarted",
    "HandAlreadyOver", "NoSuchSeat",    "EmptySeat", "HandInProgress",   "PlayerIsTappedOut",
};

// The text in double quotes with quotes, backslashes and control characters escaped.
void append_quoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          char buf[12];
          std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace

std::string DealerError::debug() const {
  std::string out{kNames[kind_]};
  if (kind_ == TableError) {
    out.append("(").append(table_error_->debug()).append(")");
  } else if (kind_ == IllegalAction) {
    out += " { action: ";
    action_.append_debug(out);
    out += ", reason: ";
    append_quoted(out, reason_);
    out += " }";
  }
  return out;
}

}  // namespace quorbind
