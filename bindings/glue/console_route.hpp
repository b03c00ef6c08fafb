#pragma once
// Sends the library's console lines through Python's sys.stdout, flushed, so they appear in
// order with what Python prints (and reach whatever replaced sys.stdout). A thread that does
// not hold the interpreter lock (a pool worker) writes to the C standard output instead.
// Writes meant for the process's standard output itself first flush sys.stdout.

namespace quorbind::glue {

void install_console_route() noexcept;

}  // namespace quorbind::glue
