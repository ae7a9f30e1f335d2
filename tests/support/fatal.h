// Fatal errors inside a test process: the message is kept and control comes back.
#pragma once

#include <functional>
#include <string>

// Runs f with a fatal-error handler that takes control back; returns the fatal
// message, or an empty string when f returned normally. The message still goes to
// standard error, as it does in the program.
std::string FatalMessageOf(const std::function<void()>& f);
