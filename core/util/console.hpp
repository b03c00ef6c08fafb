#pragma once
// Lines the library prints to standard output. A host can route them through its own output
// stream (the Python module sends them to sys.stdout, so they interleave with what Python
// prints); without a route they go to the C standard output, flushed at once.
//
// print_to_process bypasses the route: it writes to the process's standard output itself, after
// the host has written out its own buffered output, so the two still appear in order.

#include <string_view>

namespace quorbind::console {

using Writer = void (*)(std::string_view text);
using Flusher = void (*)();

// Routes every later print through `writer`; nullptr restores the C standard output.
void set_writer(Writer writer);
// Runs `flusher` before every print_to_process; nullptr for none.
void set_flusher(Flusher flusher);

// Writes the text as it is (the caller supplies any line feed).
void print(std::string_view text);
// Writes the text to the C standard output, whatever the route, and flushes it.
void print_to_process(std::string_view text);

}  // namespace quorbind::console
