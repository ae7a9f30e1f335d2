/*
 * Fills game state, move-ordering tables and hash tables with leftovers, then checks that a single
 * NewGame call clears them and sets up the starting position.
 */
#include <gtest/gtest.h>

#include "position/position.h"
#include "shell/newgame.h"
#include "tests/support/engine.h"
#include "textio/notation.h"

namespace {

TEST(NewGame, ClearsTheGameAndTheHashTablesAndGivesWhiteTheMove) {
    SetupFen("4k3/8/8/8/8/8/8/4K3 b - - 0 1");
    // The white king leaves e1, square 25, so the check of wking below cannot pass on an old
    // value.
    PlayLine("e1e2 e8e7");
    AddMoveToLine(25, 35);
    W_history[0][55] = -40;
    B_Killers[1][3] = MakeMoveRecord(1, 22, 43);
    PlayerMove = MakeMoveRecord(1, 27, 46);
    T_T[5].hash_key = 77;
    // High indexes are used here, so a clearing loop that stops at MAX_TT would show.
    Opp_T_T[MAX_TT + 1].data = 3;
    P_T_T[PMAX_TT].pawn_score = 9;

    NewGame();
    EXPECT_EQ(side, WHITE);
    EXPECT_EQ(wking, 25);
    EXPECT_EQ(mv_stack_p, 0);
    EXPECT_EQ(NotStartingPosition, 0);
    EXPECT_EQ(HalfMovesPlayed, 0);
    EXPECT_STREQ(CurrentLine, "");
    EXPECT_EQ(W_history[0][55], 0);
    EXPECT_TRUE(IsNoMove(B_Killers[1][3]));
    EXPECT_TRUE(IsNoMove(PlayerMove));
    EXPECT_EQ(T_T[5].hash_key, 0u);
    EXPECT_EQ(Opp_T_T[MAX_TT + 1].data, 0u);
    EXPECT_EQ(P_T_T[PMAX_TT].pawn_score, 0);
    EXPECT_EQ(PositionInconsistency(), "");
}

} // namespace
