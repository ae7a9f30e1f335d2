/*
 * Checks that a fatal message goes to stderr with blank lines around it and reaches the handler.
 */
#include <gtest/gtest.h>

#include "common/errors.h"
#include "tests/support/fatal.h"

namespace {

TEST(FatalError, AHandlerGetsTheMessageAfterItIsWritten) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(FatalMessageOf([] { ExitErrorMesg("Illegal black pawn"); }), "Illegal black pawn");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "\n\nIllegal black pawn\n\n");
    EXPECT_EQ(FatalMessageOf([] {}), "");
}

TEST(FatalErrorDeathTest, AHandlerThatReturnsStillEndsTheProgram) {
    // EXPECT_EXIT runs these statements in a child process, so the exit and the handler set there
    // leave this one alone.
    EXPECT_EXIT(
        {
            SetFatalErrorHandler([](const char*) {});
            ExitErrorMesg("Thank you for playing!");
        },
        ::testing::ExitedWithCode(1), "Thank you for playing!");
}

} // namespace
