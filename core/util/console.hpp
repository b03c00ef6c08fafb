#pragma once
// Lines the library prints to standard output. A host can route them through its own output
// stream (the Python module sends them to sys.stdout, so they interleave with what Python
// prints); without a route they go to the C standard output, flushed at once.

#include <string_view>

namespace quorbind::console {

using Writer = void (*)(std::string_view text);

// Routes every later print through `writer`; nullptr restores the C standard output.
void set_writer(Writer writer);

// Writes the text as it is (the caller supplies any line feed).
void print(std::string_view text);

}  // namespace quorbind::console
