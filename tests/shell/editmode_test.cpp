#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "position/position.h"
#include "shell/xboard.h"
#include "tests/support/engine.h"
#include "textio/book.h"
#include "textio/fen.h"
#include "textio/notation.h"

namespace {

bool Edit(const std::string& lines) {
    FILE* f = std::tmpfile();
    std::fputs(lines.c_str(), f);
    std::rewind(f);
    const bool ok = ReadXboardPositionFrom(f);
    std::fclose(f);
    return ok;
}

std::string Placement() {
    const std::string fen = ShowFENPosition();
    return fen.substr(0, fen.find(' '));
}

TEST(EditMode, SetsUpThePositionWithCastlingFromPlacement) {
    ResetEngine();
    PlayLine("e2e4 e7e5");
    AddMoveToLine(35, 55);
    side = BLACK;
    ASSERT_TRUE(Edit("#\nKe1\nRa1\nc\nKe8\n.\n"));
    EXPECT_EQ(Placement(), "4k3/8/8/8/8/8/8/R3K3");
    EXPECT_EQ(PositionInconsistency(), "");
    EXPECT_EQ(gflags & (W_KING_MOVED | W_CASTLED | W_ROOK_A1_MOVED), 0);
    EXPECT_NE(gflags & W_ROOK_H1_MOVED, 0);
    EXPECT_NE(gflags & B_ROOK_A8_MOVED, 0);
    EXPECT_NE(gflags & B_ROOK_H8_MOVED, 0);
    EXPECT_EQ(mv_stack_p, 0);
    EXPECT_EQ(HalfMovesPlayed, 0);
    EXPECT_EQ(NotStartingPosition, 1);
    EXPECT_EQ(side, BLACK); // the interface names the side to move
}

TEST(EditMode, BoardRecordsAndListsAlwaysAgree) {
    struct Case {
        const char* lines;
        const char* placement;
    };
    const Case cases[] = {
        // A piece on an occupied square replaces the piece there.
        {"#\nKe1\nQd1\nRd1\nc\nKe8\nQd1\n.\n", "4k3/8/8/8/8/8/8/3qK3"},
        // A second king moves the king.
        {"#\nKe1\nKg1\nc\nKe8\nKa8\n.\n", "k7/8/8/8/8/8/8/6K1"},
        // Lines that place nothing are ignored: unknown letters, lower case,
        // squares off the board, pawns on their first or last rank.
        {"#\nKe1\nXe2\nqe2\nQi2\nPa8\nPb1\nPb2\nc\nKe8\npc1\nPc7\n.\n", "4k3/2p5/8/8/8/8/1P6/4K3"},
        // Without "#" the edit starts from the board as it stands; a black queen
        // more has no record free while eight black pawns stand.
        {"Ke2\nc\nQd3\n.\n", "rnbqkbnr/pppppppp/8/8/8/8/PPPPKPPP/RNBQ1BNR"},
        // End of input in the middle of edit mode sets up what was read.
        {"#\nKh1\nc\nKh8\nPh7", "7k/7p/8/8/8/8/8/7K"},
        // A blank line ends the edit too.
        {"#\nKh1\nc\nKh8\n\nPh7\n", "7k/8/8/8/8/8/8/7K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        ResetEngine();
        ASSERT_TRUE(Edit(c.lines));
        EXPECT_EQ(Placement(), c.placement);
        EXPECT_EQ(PositionInconsistency(), "");
    }
}

TEST(EditMode, PiecesBeyondTheRecordsAreIgnored) {
    ResetEngine();
    std::string lines = "#\nKa1\n";
    // A queen has its own record and eight more take the pawn records; a tenth
    // queen, or a pawn then, has none left.
    for (char f = 'a'; f <= 'h'; ++f) lines += std::string("Q") + f + "4\n";
    lines += "Qa5\nQb5\nPc2\nNd2\nc\nKh8\n.\n";
    ASSERT_TRUE(Edit(lines));
    EXPECT_EQ(Placement(), "7k/8/8/Q7/QQQQQQQQ/8/3N4/K7");
    EXPECT_EQ(PositionInconsistency(), "");
}

TEST(EditMode, WithoutBothKingsTheOldPositionStays) {
    ResetEngine();
    PlayLine("e2e4");
    const Snapshot before = TakeSnapshot();
    for (const char* lines : {"#\n.\n", "#\nKe1\n.\n", "#\nKe1\nc\nKe8\nc\nQe8\n.\n", "#"}) {
        SCOPED_TRACE(lines);
        EXPECT_FALSE(Edit(lines));
        EXPECT_TRUE(TakeSnapshot() == before);
        EXPECT_EQ(PositionInconsistency(), "");
    }
}

} // namespace
