#include <gtest/gtest.h>

#include "movegen/movegen.h"
#include "movegen/perft.h"
#include "position/position.h"
#include "tests/support/engine.h"

namespace {

TEST(ExcludeIllegalMoves, MarksTheMovesThatLeaveTheKingAttacked) {
    // The knight on e2 is pinned by the rook on e8, and the queen on d8 covers d1
    // and d2: the king may only go to f1 or f2.
    SetupFen("3qr2k/8/8/8/8/8/4N3/4K3 w - - 0 1");
    MOVE list[MOVE_LIST_SIZE];
    const int count = GenerateMoves(WHITE, list, -1);
    int legal_at = -1;
    const int legal = ExcludeIllegalMoves(WHITE, list, count, &legal_at);
    MOVE legal_moves[MOVE_LIST_SIZE];
    EXPECT_EQ(LegalMoves(legal_moves), 2); // Kf1 and Kf2, counted by hand
    EXPECT_LT(legal, count);
    int last = -1, kept = 0;
    for (int i = 0; i < count; ++i) {
        if (IsExcluded(list[i])) {
            EXPECT_EQ(list[i].score, -126);
            continue;
        }
        ++kept;
        last = i;
        EXPECT_EQ(list[i].from, 25) << "the pinned knight cannot move";
        EXPECT_TRUE(list[i].to == 26 || list[i].to == 36) << int(list[i].to);
    }
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(legal, 2);
    EXPECT_EQ(legal_at, last);
    EXPECT_EQ(PositionInconsistency(), "");
}

TEST(ExcludeIllegalMoves, LeavesLegalAtAloneWithoutALegalMove) {
    // Fool's mate: White is checkmated.
    SetupFen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
    MOVE list[MOVE_LIST_SIZE];
    const int count = GenerateMoves(WHITE, list, -1);
    int legal_at = 7;
    EXPECT_EQ(ExcludeIllegalMoves(WHITE, list, count, &legal_at), 0);
    EXPECT_EQ(legal_at, 7);
    for (int i = 0; i < count; ++i) EXPECT_TRUE(IsExcluded(list[i]));
}

} // namespace
