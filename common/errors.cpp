/*
 * Ends the process after a fatal message: both exits meet in ExitWithMessage, which calls one
 * replaceable handler before std::exit.
 */
#include "common/errors.h"

#include <cstdio>
#include <cstdlib>

namespace {
FatalErrorHandler fatal_handler = nullptr;
} // namespace

void ExitErrorMesg(const char* msg) {
    ExitWithMessage(msg, 1);
}

void ExitWithMessage(const char* msg, int code) {
    // Output already buffered goes out ahead of the message.
    std::fflush(stdout);
    std::fprintf(stderr, "\n\n%s\n\n", msg);
    if (fatal_handler) fatal_handler(msg);
    std::exit(code);
}

FatalErrorHandler SetFatalErrorHandler(FatalErrorHandler handler) {
    FatalErrorHandler previous = fatal_handler;
    fatal_handler = handler;
    return previous;
}
