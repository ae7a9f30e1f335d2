/*
 * Ends the program on a fatal error, with pending standard output flushed before the message.
 */
#include "shell/errors.h"

#include <cstdio>
#include <cstdlib>

void ExitErrorMesg(const char* msg) {
    std::fflush(stdout);
    std::fprintf(stderr, "\n\n%s\n\n", msg);
    std::exit(1);
}
