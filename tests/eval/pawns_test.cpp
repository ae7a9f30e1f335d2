// Pawn structure: isolated pawns, passed-pawn bonuses left in the pawn records,
// and the endgame's pawn terms.
#include <gtest/gtest.h>

#include "tests/eval/eval_helpers.h"
#include "tests/support/engine.h"

namespace {

const PIECE& PieceOn(int square) {
    return *board[square];
}

struct BonusCase {
    const char* fen;
    int square;
    int bonus;
};

TEST(PassedPawns, BonusByRankAndProtection) {
    const BonusCase cases[] = {
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 35, 2},
        {"4k3/8/8/8/8/4P3/8/4K3 w - - 0 1", 45, 2},
        {"4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", 55, 10},
        {"4k3/8/8/4P3/8/8/8/4K3 w - - 0 1", 65, 22},
        {"4k3/8/4P3/8/8/8/8/4K3 w - - 0 1", 75, 38},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", 81, 58},
        // Guarded from behind on either side: half as much again, before the
        // seventh-rank 20.
        {"4k3/8/8/8/8/4P3/3P4/4K3 w - - 0 1", 45, 3},
        {"4k3/8/8/8/4P3/5P2/8/4K3 w - - 0 1", 55, 15},
        {"4k3/8/8/4P3/3P4/8/8/4K3 w - - 0 1", 65, 33},
        {"4k3/8/4P3/5P2/8/8/8/4K3 w - - 0 1", 75, 57},
        {"4k3/P7/1P6/8/8/8/8/4K3 w - - 0 1", 81, 77},
        {"4k3/P7/1P6/8/8/8/8/4K3 w - - 0 1", 72, 38},
        // Black's ranks count from the eighth.
        {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", 34, 58},
        {"4k3/8/8/8/8/4p3/3p4/4K3 w - - 0 1", 34, 77},
        {"4k3/8/8/3p4/8/8/8/4K3 w - - 0 1", 64, 10},
        {"4k3/3p4/8/8/8/8/8/4K3 w - - 0 1", 84, 2},
        // An enemy pawn ahead on the same or a neighbouring file stops it; one
        // beside or behind does not.
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", 55, 0},
        {"4k3/5p2/8/8/4P3/8/8/4K3 w - - 0 1", 55, 0},
        {"4k3/4p3/8/8/4P3/8/8/4K3 w - - 0 1", 55, 0},
        {"4k3/8/8/8/3pP3/8/8/4K3 w - - 0 1", 55, 10},
        {"4k3/8/8/8/4P3/3p4/8/4K3 w - - 0 1", 55, 10},
        {"4k3/8/6p1/8/8/8/7P/4K3 w - - 0 1", 38, 0},
        {"4k3/8/8/8/8/8/P6p/4K3 w - - 0 1", 31, 2},
        {"4k3/1p6/8/8/8/8/P7/4K3 w - - 0 1", 82, 0},
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.fen);
        SetupFen(c.fen);
        const int score = EvalPawnStructure().score.mg;
        EXPECT_EQ(PieceOn(c.square).eval_bonus, c.bonus);
        // A lone pawn's bonus enters the score with its colour's sign, less 10
        // for being isolated.
        if (c.bonus == 58) {
            EXPECT_EQ(score, PieceOn(c.square).type == WPAWN ? 48 : -48);
        }
    }
}

struct IsolatedCase {
    const char* fen;
    int white, black, score;
};

TEST(IsolatedPawns, NeedAFriendOnANeighbouringFile) {
    const IsolatedCase cases[] = {
        // a2 and c2 are alone and blocked; a7 and b7 keep each other company.
        {"4k3/pp6/8/8/8/8/P1P5/4K3 w - - 0 1", 2, 0, -20},
        {"4k3/pp6/8/8/8/8/PP6/4K3 w - - 0 1", 0, 0, 0},
        // Doubled pawns on one file do not help each other (all four pawns are
        // passed, 2 each).
        {"4k3/pp6/8/8/8/3P4/3P4/4K3 w - - 0 1", 2, 0, -20},
        // e7 is also passed.
        {"4k3/p1p1p3/8/8/8/8/PP6/4K3 w - - 0 1", 0, 3, 30 - 2},
    };
    for (const IsolatedCase& c : cases) {
        SCOPED_TRACE(c.fen);
        SetupFen(c.fen);
        const PawnStructure ps = EvalPawnStructure();
        EXPECT_EQ(ps.isolated_white, c.white);
        EXPECT_EQ(ps.isolated_black, c.black);
        EXPECT_EQ(ps.score.mg, c.score);
    }
}

struct EndgameCase {
    const char* fen;
    int structure; // EvalPawnStructure in the middle game
    int endgame;   // the endgame's terms on top of it
};

TEST(EndgamePawnTerms, DoubleThePassedPawnsAndPairNeighbours) {
    const EndgameCase cases[] = {
        // f6 (guarded) 57 and e5 22 in neighbouring slots: 50 for Black's missing
        // pawns, both bonuses again, and the pair 8 x (5 + 6).
        {"4k3/8/5P2/4P3/8/8/8/4K3 w - - 0 1", 79, 50 + 79 + 88},
        // The same pair for Black, mirrored.
        {"4k3/8/8/8/4p3/5p2/8/4K3 w - - 0 1", -79, -50 - 79 - 88},
        // d5 and f5 are not on neighbouring files: isolated, no pair.
        {"4k3/8/8/3P1P2/8/8/8/4K3 w - - 0 1", 44 - 20, 50 - 16 + 44},
        // a7 guarded by b6: 77 twice, b6 38 twice, pair 8 x (7 + 6).
        {"4k3/P7/1P6/8/8/8/8/4K3 w - - 0 1", 115, 50 + 115 + 104},
        // a5 takes the slot between f6 and e5: no pair.
        {"4k3/8/5P2/P3P3/8/8/8/4K3 w - - 0 1", 57 + 22 + 22 - 10, 50 - 8 + 101},
        // Passed pawns below the fourth rank make no pair.
        {"4k3/8/8/8/8/4P3/3P4/4K3 w - - 0 1", 5, 50 + 5},
        // Three isolated pawns cost 8 each, twice; pawns on both sides.
        {"4k3/7p/8/8/8/8/P1P1P3/4K3 w - - 0 1", 6 - 30 + 10 - 2, -48 + 8 + 6 - 2},
    };
    for (const EndgameCase& c : cases) {
        SCOPED_TRACE(c.fen);
        SetupFen(c.fen);
        const PawnStructure ps = EvalPawnStructure();
        EXPECT_EQ(ps.score.mg, c.structure);
        EXPECT_EQ(ps.score.eg, c.structure + c.endgame);
    }
}

// In a whole evaluation, the endgame stores the structure with its own terms.
TEST(EndgamePawnTerms, AreStoredWithTheStructureInTheEndgame) {
    SetupFen("4k3/8/5P2/4P3/8/8/8/4K3 w - - 0 1");
    ForgetPawnEntry();
    Evaluate();
    EXPECT_EQ(CurrentPawnEntry().pawn_score, 79 + 50 + 79 + 88);
}

TEST(PawnStructure, IsTheColourMirrorOfItself) {
    for (const char* fen :
         {"4k3/pp3p2/2p3p1/8/3PP3/5P2/P5PP/4K3 w - - 0 1",
          "4k3/1p6/P1p5/3pP3/8/1p6/2PP4/4K3 w - - 0 1", "4k3/8/5P2/4P3/8/8/8/4K3 w - - 0 1"}) {
        SCOPED_TRACE(fen);
        SetupFen(fen);
        const PawnStructure ps = EvalPawnStructure();
        SetupFen(FlipFen(fen));
        const PawnStructure flipped = EvalPawnStructure();
        EXPECT_EQ(flipped.score, -ps.score);
        EXPECT_EQ(flipped.isolated_white, ps.isolated_black);
        EXPECT_EQ(flipped.isolated_black, ps.isolated_white);
    }
}

} // namespace
