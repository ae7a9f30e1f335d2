#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "shell/console.h"
#include "tests/support/engine.h"

namespace {

struct Answer {
    int result;
    int from, to, prom;
};

Answer Ask(const std::string& input) {
    FILE* f = std::tmpfile();
    std::fputs(input.c_str(), f);
    std::rewind(f);
    Answer a{-1, 0, 0, 0};
    a.result = GetPlayerMoveFrom(f, &a.from, &a.to, &a.prom);
    std::fclose(f);
    return a;
}

TEST(ConsoleAnswers, MovesCommandsAndPromotions) {
    struct Case {
        const char* fen; // "" for the start position
        const char* input;
        Answer expected;
    };
    const char* const promo = "8/4P2k/8/8/8/8/p7/4K3 w - - 0 1";
    const std::string long_line = "e2e4" + std::string(5000, 'x') + "\n";
    const Case cases[] = {
        {"", "e2e4\n", {PLAYER_MOVE, 35, 55, WPAWN}},
        {"", "g1f3\n", {PLAYER_MOVE, 27, 46, 1}},
        {"", "e2e4x\n", {PLAYER_MOVE, 35, 55, WPAWN}},
        // Unreadable answers are skipped without a new prompt.
        {"", "i2e4\ne9e4\ne2\n\nE2E4\nd2d4\n", {PLAYER_MOVE, 34, 54, WPAWN}},
        {"", "e3e4\n", {PLAYER_MOVE, 45, 55, 1}}, // an empty square: refused later
        {"", "retract\n", {PLAYER_RETRACT, 0, 0, 0}},
        {"", "rook\n", {PLAYER_RETRACT, 0, 0, 0}},
        {"", "go\n", {PLAYER_GO, 0, 0, 0}},
        {promo, "e7e8q\n", {PLAYER_MOVE, 85, 95, WQUEEN}},
        {promo, "e7e8n\n", {PLAYER_MOVE, 85, 95, WKNIGHT}},
        {promo, "e7e8\n1\n", {PLAYER_MOVE, 85, 95, WKNIGHT}},
        // A non-number is skipped and the question asked again.
        {promo, "e7e8\nqueen\n\n4 and more\n", {PLAYER_MOVE, 85, 95, WQUEEN}},
        // A number out of 1..4 gives a kind that no move has.
        {promo, "e7e8\n9\n", {PLAYER_MOVE, 85, 95, WPAWN}},
        {promo, "e7e8\n99999999999999\n", {PLAYER_MOVE, 85, 95, WPAWN}},
        {promo, "a2a1n\n", {PLAYER_MOVE, 31, 21, BKNIGHT}},
        {promo, "a2a1\n3\n", {PLAYER_MOVE, 31, 21, BROOK}},
        // Only the first characters of a long line are kept.
        {"", long_line.c_str(), {PLAYER_MOVE, 35, 55, WPAWN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        if (*c.fen)
            SetupFen(c.fen);
        else
            ResetEngine();
        const Answer a = Ask(c.input);
        EXPECT_EQ(a.result, c.expected.result);
        if (c.expected.result == PLAYER_MOVE) {
            EXPECT_EQ(a.from, c.expected.from);
            EXPECT_EQ(a.to, c.expected.to);
            EXPECT_EQ(a.prom, c.expected.prom);
        }
    }
}

TEST(ConsoleAnswersDeathTest, QuittingAndEndOfInputEndTheProgram) {
    const char* const promo = "8/4P2k/8/8/8/8/8/4K3 w - - 0 1";
    for (const char* input : {"resign\n", "bye\n", "quit\n", "q\n"}) {
        SCOPED_TRACE(input);
        ResetEngine();
        EXPECT_EXIT(Ask(input), testing::ExitedWithCode(1), "Thank you for playing!");
    }
    // The end of input asks for nothing more: the program ends with success.
    for (const char* input : {"", "e2\n"}) {
        SCOPED_TRACE(input);
        ResetEngine();
        EXPECT_EXIT(Ask(input), testing::ExitedWithCode(0), "Thank you for playing!");
    }
    SetupFen(promo);
    EXPECT_EXIT(Ask("e7e8\nx\n"), testing::ExitedWithCode(0), "Thank you for playing!");
}

} // namespace
