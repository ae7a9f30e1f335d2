/*
 * Checks the board's square tables, the linked piece lists and what setting up or emptying the
 * board does to the global state. Squares are cells of a board ten wide with a border, a1 being 21
 * and h8 98. The tests share the engine's globals, so those that need a position set it up first.
 */
#include <gtest/gtest.h>

#include "eval/tables.h"
#include "position/position.h"
#include "tests/support/engine.h"

namespace {

std::vector<int> ListSquares(PIECE* head) {
    std::vector<int> squares;
    for (PIECE* p = head; p; p = p->next) squares.push_back(p->square);
    return squares;
}

// The vectors compare in order, so the king must head each list, then queen, rooks, bishops,
// knights and the pawns from a to h.
TEST(Board, StartingPositionListsFollowPoolOrder) {
    ResetEngine();
    EXPECT_EQ(ListSquares(&Wpieces[0]),
              (std::vector<int>{25, 24, 21, 28, 26, 23, 27, 22, 31, 32, 33, 34, 35, 36, 37, 38}));
    EXPECT_EQ(ListSquares(&Bpieces[0]),
              (std::vector<int>{95, 94, 91, 98, 96, 93, 97, 92, 81, 82, 83, 84, 85, 86, 87, 88}));
    EXPECT_EQ(PositionInconsistency(), "");
}

TEST(Board, StartingPositionResetsKingCachesAndStacks) {
    // Moves both kings off their home squares, pushes a move and sets both counters, so that no
    // check below passes on values left untouched.
    SetupFen("8/8/8/3k4/8/8/8/K7 w - - 0 1");
    PlayLine("a1b1");
    FiftyMoves = 5;
    LoneKingReachedEdge = 1;
    SetUpStartingPosition();
    EXPECT_EQ(wking, 25);
    EXPECT_EQ(bking, 95);
    EXPECT_EQ(gflags, BLACK_MOVED_LAST); // White to move, as after a move of Black
    EXPECT_EQ(mv_stack_p, 0);
    EXPECT_EQ(cst_p, 0);
    EXPECT_EQ(FiftyMoves, 0);
    EXPECT_EQ(LoneKingReachedEdge, 0);
    EXPECT_EQ(PositionInconsistency(), "");
}

TEST(Board, CoordinateTables) {
    EXPECT_EQ(boardXY[21], 0);
    EXPECT_EQ(boardXY[98], 63);
    EXPECT_EQ(boardXY[20], -1);
    EXPECT_EQ(boardXY[0], -1);
    EXPECT_EQ(boardXY[120], -1); // the cells past the board are no square either
    EXPECT_EQ(RowNum[55], 4);
    EXPECT_EQ(ColNum[55], 5);
    EXPECT_EQ(board64[63], 98);
    // The round trip also proves that board64 names 64 different cells.
    for (int i = 0; i < 64; ++i) EXPECT_EQ(boardXY[board64[i]], i);
}

TEST(Board, NextSideMapsEverythingButWhiteToWhite) {
    EXPECT_EQ(NextSide(WHITE), BLACK);
    EXPECT_EQ(NextSide(BLACK), WHITE);
    EXPECT_EQ(NextSide(COMPUTER_NONE), WHITE);
}

TEST(Board, EmptyBoardKeepsStatusAndKingCaches) {
    SetupFen("4k3/8/8/8/8/8/8/3K4 w - - 0 1");
    const int flags = gflags;
    EnPassantSq = 74;
    EmptyBoard();
    EXPECT_EQ(gflags, flags);
    EXPECT_EQ(EnPassantSq, 74);
    EXPECT_EQ(wking, 24);
    EXPECT_EQ(bking, 95);
    // An empty cell points to the shared empty_p, not to null.
    for (int s : board64) EXPECT_EQ(board[s], &empty_p);
    // EmptyBoard keeps the square planted above, so the test clears it itself.
    EnPassantSq = 0;
}

TEST(Board, SquareTablesByRing) {
    int edge = 0, part_edge = 0, part_centre = 0, centre = 0;
    for (int s : board64) {
        edge += Edge[s];
        part_edge += PartEdg[s];
        part_centre += PartCen[s];
        centre += Central[s];
    }
    // Each ring is the difference of two squares: 64 - 36 = 28, 36 - 16 = 20, 16 - 4 = 12, then
    // the middle 4.
    EXPECT_EQ(edge, 28);
    EXPECT_EQ(part_edge, 20);
    EXPECT_EQ(part_centre, 12);
    EXPECT_EQ(centre, 4);
    EXPECT_EQ(MirrorSquare[21], 91); // a1 and a8
    EXPECT_EQ(MirrorSquare[55], 65); // e4 and e5
    EXPECT_EQ(WhiteSq[21], 0);       // a1 is dark
    EXPECT_EQ(WhiteSq[22], 1);
    EXPECT_EQ(WhiteSq[31], 1);
}

} // namespace
