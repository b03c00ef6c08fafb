#pragma once
// Reading a whole Pluribus hand log: one hand per line, streamed through a buffer.

#include <cstddef>
#include <functional>
#include <string_view>

#include "analysis/nubibus/pluribus.hpp"

namespace quorbind {

// The longest line accepted; a longer one ends the reading as a read error would, so that a
// device or a file without line feeds cannot exhaust memory.
inline constexpr std::size_t kMaxLogLineBytes = std::size_t{4} << 20;

// Calls on_record with the record of every line of the file that parses, in file order; lines
// that do not parse are skipped. A line ends at a line feed, which is removed together with a
// carriage return just before it; the last line needs no line feed. The reading stops, keeping
// what came before, at a read error, a line that is not valid UTF-8 or a line longer than
// kMaxLogLineBytes. A file that cannot be opened, or a path holding a NUL, gives no record.
// Opening never waits for a writer (a FIFO without one reads as empty); a read interrupted by a
// signal is retried. Polls for interruption between lines and while a read waits (Interrupted).
void read_log(std::string_view path, const std::function<void(Pluribus&&)>& on_record);

}  // namespace quorbind
