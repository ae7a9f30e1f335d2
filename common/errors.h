// The fatal-error exit.
#pragma once

// Writes the message framed by blank lines to standard error and ends the
// process with exit code 1.
[[noreturn]] void ExitErrorMesg(const char* msg);
// The same with another exit code: 0 where the program ends as it was asked to.
[[noreturn]] void ExitWithMessage(const char* msg, int code);

// What happens after a fatal message has been written. The program never changes
// it; test and fuzz harnesses install a handler that takes control back (by
// throwing or jumping out) so a run can go on after a fatal error. A handler
// that returns still ends the process with the exit code.
using FatalErrorHandler = void (*)(const char* msg);
// Installs handler (null restores the plain exit) and returns the one it replaces.
FatalErrorHandler SetFatalErrorHandler(FatalErrorHandler handler);
