#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "search/root.h"
#include "search/search.h"
#include "tests/support/engine.h"
#include "textio/notation.h"

namespace {

// Runs the root driver for the side to move with a generous clock.
// Standard output since CaptureStdout, with the C stream flushed first.
std::string Captured() {
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

class Root : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_time_ = max_time;
        max_time = 60000;
    }
    void TearDown() override {
        max_time = saved_time_;
        MaxSearchDepth = MAX_PLY;
        Xoutput = OUTPUT_QUIET;
    }
    int Search(MOVE* move) {
        return side == WHITE ? GetWhiteBestMove(move) : GetBlackBestMove(move);
    }
    int saved_time_ = 0;
};

struct MateCase {
    const char* fen;
    int k; // mate on the k-th move
};

class Mates : public Root, public ::testing::WithParamInterface<MateCase> {};

TEST_P(Mates, FoundWithTheExactScoreAndReportedAsMate) {
    SetupFen(GetParam().fen);
    Xoutput = OUTPUT_CONSOLE;
    ::testing::internal::CaptureStdout();
    MOVE move{};
    const int found = Search(&move);
    const std::string out = Captured();
    ASSERT_EQ(found, 1);
    EXPECT_EQ(ngmax, 10000 - (2 * GetParam().k - 1));
    EXPECT_NE(out.find(" Mate-" + std::to_string(GetParam().k)), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(BothColours, Mates,
                         ::testing::Values(MateCase{"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 1},
                                           MateCase{"k7/8/8/2K5/8/8/8/7R w - - 0 1", 2},
                                           MateCase{"7k/8/8/4K3/8/8/8/R7 w - - 0 1", 3},
                                           MateCase{"3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", 1},
                                           MateCase{"7r/8/8/8/2k5/8/8/K7 b - - 0 1", 2},
                                           MateCase{"r7/8/8/8/4k3/8/8/7K b - - 0 1", 3}));

TEST_F(Root, SingleLegalMoveWithoutReport) {
    SetupFen("7k/8/5K2/8/8/8/8/6R1 b - - 0 1");
    Xoutput = OUTPUT_CONSOLE;
    ::testing::internal::CaptureStdout();
    MOVE move{};
    EXPECT_EQ(Search(&move), 1);
    EXPECT_EQ(Captured(), "");
    EXPECT_STREQ(TranslateMoves(&move), "h8h7");
}

TEST_F(Root, HopelessPositionResignsExceptUnderUci) {
    const char* lost = "8/8/8/4k3/8/8/8/QR4K1 b - - 0 1";
    MaxSearchDepth = 6;
    SetupFen(lost);
    Xoutput = OUTPUT_XBOARD;
    ::testing::internal::CaptureStdout();
    MOVE move{};
    EXPECT_EQ(Search(&move), 0);
    EXPECT_NE(Captured().find("1-0 {Black resigns}\n"), std::string::npos);
    EXPECT_LT(ngmax, -950);

    SetupFen(lost);
    Xoutput = OUTPUT_UCI;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Search(&move), 1);
    Captured();
    EXPECT_EQ(move.from, 65);

    SetupFen(lost);
    Xoutput = OUTPUT_CONSOLE;
    EXPECT_EXIT(Search(&move), ::testing::ExitedWithCode(1),
                "\n\nBlack resigns.  GAME OVER  \\(1 - 0\\)\n\n");
}

TEST_F(Root, MateAndStalemateAtTheRoot) {
    MOVE move{};
    SetupFen("k7/1Q6/1K6/8/8/8/8/8 b - - 0 1");
    Xoutput = OUTPUT_XBOARD;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Search(&move), 0);
    EXPECT_EQ(Captured(), "1-0 {White Mates}\n");
    SetupFen("k7/8/1Q6/8/8/8/8/7K b - - 0 1");
    Xoutput = OUTPUT_XBOARD;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Search(&move), 0);
    EXPECT_EQ(Captured(), "1/2-1/2 {Draw. Stalemate.}\n");
    Xoutput = OUTPUT_CONSOLE;
    EXPECT_EXIT(Search(&move), ::testing::ExitedWithCode(1),
                "Drawn. Stalemate.  GAME OVER  \\(1/2 - 1/2\\)");
}

TEST_F(Root, DeadDrawEndsTheGameButUciSearchesOn) {
    MOVE move{};
    SetupFen("4k3/8/8/8/8/8/8/2B1K3 w - - 0 1");
    Xoutput = OUTPUT_XBOARD;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Search(&move), 0);
    EXPECT_EQ(Captured(), "1/2-1/2 {Draw. Not enough material.}\n");
    // Under UCI the driver goes on; the search itself scores the draw at once.
    Xoutput = OUTPUT_UCI;
    MaxSearchDepth = 4;
    EXPECT_EQ(Search(&move), 1);
    EXPECT_EQ(move.from, 23);
}

TEST_F(Root, RepetitionScoresZeroWithoutSearch) {
    // Kings off their home squares, so no castling bit changes on the way.
    SetupFen("3k4/8/8/8/8/8/8/Q2K4 w - - 0 1");
    PlayLine("d1c1 d8c8 c1d1 c8d8");
    Starting_Mv = mv_stack_p;
    g_nodes = 0;
    TimeIsUp = 0;
    InitTime();
    MOVE list[1] = {MakeMoveRecord(1, 24, 23)};
    LINE pv;
    int best = -2;
    const int s = NegaScout(0, 1, &pv, list, 1, 5, -10000, 10000, WHITE, &best, 1, 0, nullptr, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(best, 0);
    EXPECT_EQ(g_nodes, 1u);
}

TEST_F(Root, DepthCapAndUciReportFormat) {
    ResetEngine();
    NotStartingPosition = 1; // the book would answer the start position at once
    MaxSearchDepth = 4;
    Xoutput = OUTPUT_UCI;
    ::testing::internal::CaptureStdout();
    MOVE move{};
    EXPECT_EQ(Search(&move), 1);
    const std::string out = Captured();
    EXPECT_EQ(out.find("info depth 3 currmove "), 0u) << out;
    EXPECT_NE(out.find("\ninfo depth 4 currmove "), std::string::npos);
    EXPECT_EQ(out.find("info depth 5"), std::string::npos);
    EXPECT_NE(out.find(" currmovenumber 1 score cp "), std::string::npos);
}

TEST_F(Root, ClockStoppingTheFirstIterationReturnsTheLightSearchChoice) {
    ResetEngine();
    max_time = 0; // the clock has run out before the first iteration ends
    const int previous = ngmax = -10000;
    MOVE move{};
    EXPECT_EQ(Search(&move), 1);
    EXPECT_NE(move.prom, 0);
    EXPECT_EQ(ngmax, previous);
}

TEST(RootLists, FindAndUpdateInPlaceAndMoveIsValid) {
    MOVE list[3] = {MakeMoveRecord(1, 27, 46, 5), MakeMoveRecord(WPAWN, 35, 55, 9),
                    MakeMoveRecord(WQUEEN, 85, 95, 1)};
    EXPECT_EQ(FindAndUpdateInPlace(list, 3, MakeMoveRecord(1, 27, 46), 0), 1);
    EXPECT_EQ(list[0].to, 46);
    EXPECT_EQ(FindAndUpdateInPlace(list, 3, MakeMoveRecord(WPAWN, 35, 55), 0), 1);
    EXPECT_EQ(list[0].to, 55);
    EXPECT_EQ(list[1].to, 46);
    EXPECT_EQ(FindAndUpdateInPlace(list, 3, MakeMoveRecord(1, 21, 31), 0), 0);
    EXPECT_EQ(FindAndUpdateInPlace(list, 3, MOVE{}, 0), 0);
    EXPECT_EQ(MoveIsValid(MakeMoveRecord(WQUEEN, 85, 95), list, 3), 1);
    EXPECT_EQ(MoveIsValid(MakeMoveRecord(WKNIGHT, 85, 95), list, 3), 0);
    EXPECT_EQ(MoveIsValid(MOVE{}, list, 3), 0);
}

} // namespace
