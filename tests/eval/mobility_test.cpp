// The evaluation reads the mobility that the last move-list assembly left in the
// piece records: added for White, subtracted for Black.
#include <gtest/gtest.h>

#include "movegen/movegen.h"
#include "tests/eval/eval_helpers.h"
#include "tests/support/engine.h"

namespace {

void AssembleBothSides() {
    MOVE list[MOVE_LIST_SIZE];
    FindAllWhiteMoves(list, 0);
    FindAllBlackMoves(list, 0);
}

TEST(Mobility, StartPositionStaysLevel) {
    ResetEngine();
    AssembleBothSides();
    ForgetPawnEntry();
    EXPECT_EQ(Evaluate().score, 0);
}

struct MobilityCase {
    const char* fen;
    int without, with;
};

TEST(Mobility, AddsTheAssembledCounts) {
    const MobilityCase cases[] = {
        // A knight up in the opening set, lazy exit. White's pieces: knights 2
        // moves each (-2, -2), bishops -6 each, rooks -7 each, queen -13: -43.
        // Black's: a8 rook to b8 -6, g8 knight -2, bishops -12, h8 rook -7, queen
        // -13: -40.
        {"r1bqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 326, 326 - 43 + 40},
        // The middle game counted by hand elsewhere. White: queen 10 moves -3,
        // rooks 2 and 1 (-5, -6), knight on d5 8 moves +4: -10. Black: queen 9
        // moves -4, rooks 2 and 2 (-5, -5), knight on c6 5 moves +1: -13.
        {"r2qk2r/ppp2ppp/2n5/3Np3/4P3/8/PPP2PPP/R2Q1RK1 w kq - 0 1", 75, 75 - 10 + 13},
    };
    for (const MobilityCase& c : cases) {
        SCOPED_TRACE(c.fen);
        SetupFen(c.fen);
        ForgetPawnEntry();
        EXPECT_EQ(Evaluate().score, c.without);
        AssembleBothSides();
        EXPECT_EQ(Evaluate().score, c.with);
    }
    // The colour mirror of the middle game scores the negation, mobility too.
    SetupFen(FlipFen(cases[1].fen));
    ForgetPawnEntry();
    AssembleBothSides();
    EXPECT_EQ(Evaluate().score, -cases[1].with);
}

// The search assembles one side at a time; the other side keeps what its last
// assembly left.
TEST(Mobility, OneSidedAssemblyKeepsTheOtherSidesValues) {
    SetupFen("r1bqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    MOVE list[MOVE_LIST_SIZE];
    FindAllWhiteMoves(list, 0);
    EXPECT_EQ(Evaluate().score, 326 - 43);
    FindAllBlackMoves(list, 0);
    EXPECT_EQ(Evaluate().score, 326 - 43 + 40);
    // A captures-only list counts the quiet targets too and leaves the same values.
    Wpieces[6].eval_bonus = 50;
    FindAllWhiteCapturesAndPromotions(list);
    EXPECT_EQ(Evaluate().score, 326 - 43 + 40);
}

} // namespace
