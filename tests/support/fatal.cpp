/*
 * Turns a fatal error into an exception: the temporary handler throws out of the failing call, and
 * FatalMessageOf catches it and restores the previous handler.
 */
#include "tests/support/fatal.h"

#include "common/errors.h"

namespace {

struct FatalThrown {
    std::string message;
};

[[noreturn]] void ThrowFatal(const char* msg) {
    throw FatalThrown{msg};
}

} // namespace

std::string FatalMessageOf(const std::function<void()>& f) {
    const FatalErrorHandler previous = SetFatalErrorHandler(ThrowFatal);
    std::string message;
    try {
        f();
    } catch (const FatalThrown& fatal) {
        message = fatal.message;
    }
    SetFatalErrorHandler(previous);
    return message;
}
