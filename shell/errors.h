// The fatal-error exit.
#pragma once

// Writes the message framed by blank lines to standard error and ends the
// process with exit code 1.
[[noreturn]] void ExitErrorMesg(const char* msg);
