#include "common/errors.h"

#include <cstdio>
#include <cstdlib>

namespace {
FatalErrorHandler fatal_handler = nullptr;
} // namespace

void ExitErrorMesg(const char* msg) {
    std::fflush(stdout);
    std::fprintf(stderr, "\n\n%s\n\n", msg);
    if (fatal_handler) fatal_handler(msg);
    std::exit(1);
}

FatalErrorHandler SetFatalErrorHandler(FatalErrorHandler handler) {
    FatalErrorHandler previous = fatal_handler;
    fatal_handler = handler;
    return previous;
}
