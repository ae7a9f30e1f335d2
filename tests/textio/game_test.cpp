// Set-ups and game moves of the whole game clear what the layers above the
// position keep about it.
#include <gtest/gtest.h>

#include "position/position.h"
#include "tests/support/engine.h"
#include "textio/fen.h"
#include "textio/game.h"
#include "textio/notation.h"

namespace {

// Leaves a mark in everything a game leaves behind above the position.
void DirtyTheGame(const char* moves) {
    PlayLine(moves);
    AddMoveToLine(35, 55);
    W_history[0][55] = -40;
    B_Killers[1][3] = MakeMoveRecord(1, 22, 43);
    PlayerMove = MakeMoveRecord(1, 27, 46);
    NotStartingPosition = 1;
}

void ExpectGameStateCleared() {
    EXPECT_EQ(mv_stack_p, 0);
    EXPECT_EQ(HalfMovesPlayed, 0);
    EXPECT_STREQ(CurrentLine, "");
    EXPECT_EQ(W_history[0][55], 0);
    EXPECT_TRUE(IsNoMove(B_Killers[1][3]));
    EXPECT_TRUE(IsNoMove(PlayerMove));
    EXPECT_EQ(PositionInconsistency(), "");
}

TEST(Game, StartingPositionResetsKingCachesAndGameState) {
    SetupFen("8/8/8/3k4/8/8/8/K7 w - - 0 1");
    DirtyTheGame("a1b1 d5d4");
    StartingPosition();
    EXPECT_EQ(wking, 25);
    EXPECT_EQ(bking, 95);
    EXPECT_EQ(gflags, BLACK_MOVED_LAST); // White to move, as after a move of Black
    EXPECT_EQ(NotStartingPosition, 0);
    ExpectGameStateCleared();
}

TEST(Game, AFenSetUpResetsTheGameStateAndLeavesTheBook) {
    ResetEngine();
    DirtyTheGame("e2e4 e7e5");
    NotStartingPosition = 0;
    LoadFENPosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(NotStartingPosition, 1);
    ExpectGameStateCleared();
}

TEST(Game, UpdateSpecialConditionsClearsKillersAndHistory) {
    ResetEngine();
    W_history[0][55] = -40;
    B_Killers[1][3] = MakeMoveRecord(1, 22, 43);
    FiftyMoves = 7;
    MOVE m = MakeMoveRecord(1, 27, 46);
    UpdateSpecialConditions(&m);
    EXPECT_EQ(W_history[0][55], 0);
    EXPECT_TRUE(IsNoMove(B_Killers[1][3]));
    EXPECT_EQ(FiftyMoves, 8);
}

} // namespace
