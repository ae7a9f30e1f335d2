// Fixed patterns of trapped and blocked pieces, and the knight outposts.
#include <gtest/gtest.h>

#include "tests/eval/eval_helpers.h"
#include "tests/support/engine.h"

namespace {

// The expected value is seen from White's side: a trapped White bishop gives -100, the same bishop
// for Black +100.
struct PatternCase {
    const char* fen;
    int expected;
};

TEST(EvalPatterns, TrappedAndBlockedPieces) {
    // Rows that differ in one piece pin down what triggers a pattern: the bishop on a7 costs 100
    // with a pawn on b6 and nothing without it. In the last row both sides have a shut-in rook, so
    // -50 and +50 cancel to 0.
    const PatternCase cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0},
        {"4k3/B7/1p6/8/8/8/8/4K3 w - - 0 1", -100},
        // Either half of a row counts, the row only once.
        {"1B2k3/B1p5/1p6/8/8/8/8/4K3 w - - 0 1", -100},
        {"4k1B1/5p2/8/8/8/8/8/4K3 w - - 0 1", -100},
        {"4k3/7B/6p1/8/8/8/8/4K3 w - - 0 1", -100},
        {"4k3/8/B7/1p6/8/8/8/4K3 w - - 0 1", -50},
        {"4k3/8/7B/6p1/8/8/8/4K3 w - - 0 1", -50},
        {"4k3/B7/8/8/8/8/8/4K3 w - - 0 1", 0},
        {"4k3/8/8/8/8/1P6/b7/4K3 w - - 0 1", 100},
        {"4k3/8/8/8/8/8/2P5/1b2K3 w - - 0 1", 100},
        {"4k3/8/8/8/6P1/7b/8/4K3 w - - 0 1", 50},
        // A centre pawn blocked by a piece of either colour shuts in its bishop.
        {"4k3/8/8/8/8/3N4/3P4/2B1K3 w - - 0 1", -50},
        {"4k3/8/8/8/8/3n4/3P4/2B1K3 w - - 0 1", -50},
        {"4k3/8/8/8/8/8/3P4/2B1K3 w - - 0 1", 0},
        {"4k3/8/8/8/8/4p3/4P3/4KB2 w - - 0 1", -50},
        {"2b1k3/3p4/3P4/8/8/8/8/4K3 w - - 0 1", 50},
        {"4kb2/4p3/4Q3/8/8/8/8/4K3 w - - 0 1", 50},
        // A king stepped aside with its rook still in the corner.
        {"4k3/8/8/8/8/8/8/RK6 w - - 0 1", -50},
        {"4k3/8/8/8/8/8/R7/1K6 w - - 0 1", -50},
        {"4k3/8/8/8/8/8/8/1RK5 w - - 0 1", -50},
        {"4k3/8/8/8/8/8/8/R2K4 w - - 0 1", 0},
        {"4k3/8/8/8/8/8/8/6KR w - - 0 1", -50},
        {"4k3/8/8/8/8/8/8/5KR1 w - - 0 1", -50},
        {"4k3/8/8/8/8/8/7R/6K1 w - - 0 1", -50},
        {"6kr/8/8/8/8/8/8/4K3 w - - 0 1", 50},
        {"1k6/r7/8/8/8/8/8/4K3 w - - 0 1", 50},
        {"6kr/8/8/8/8/8/8/RK6 w - - 0 1", 0},
    };
    for (const PatternCase& c : cases) {
        SetupFen(c.fen);
        // Only the pattern term is called, so the material imbalance in these positions doesn't
        // enter the expected numbers.
        EXPECT_EQ(EvalPatterns().mg, c.expected) << c.fen;
    }
}

// Symmetry alone would also hold if every score were 0; the table above fixes the actual values.
TEST(EvalPatterns, AreTheColourMirrorOfThemselves) {
    for (const char* fen : {"4k3/B7/1p6/8/8/8/8/4K3 w - - 0 1", "4k3/8/B7/1p6/8/8/8/4K3 w - - 0 1",
                            "4k3/8/8/8/8/4p3/4P3/4KB2 w - - 0 1", "4k3/8/8/8/8/8/7R/6K1 w - - 0 1",
                            "1B2k3/B1p5/1p6/8/8/8/8/RK6 w - - 0 1"}) {
        SetupFen(fen);
        // The score has to be kept before the flipped position replaces this one on the board.
        const int score = EvalPatterns().mg;
        SetupFen(FlipFen(fen));
        EXPECT_EQ(EvalPatterns().mg, -score) << fen;
    }
}

// Squares are numbered ten to a rank with a1 as 21, so 63 is c5 and 46 is f3.
struct OutpostCase {
    int square, white, black;
};

TEST(KnightOutposts, FifthAndSixthRankCentreFiles) {
    // White earns 2 on c5 to f5 and 4 on c6 to f6, Black the negative on c4 to f4 and c3 to f3.
    // Square 0 lies off the board and must score 0.
    const OutpostCase cases[] = {
        {63, 2, 0}, {66, 2, 0}, {62, 0, 0},  {67, 0, 0},  {73, 4, 0},  {76, 4, 0},
        {77, 0, 0}, {84, 0, 0}, {54, 0, -2}, {56, 0, -2}, {43, 0, -4}, {46, 0, -4},
        {42, 0, 0}, {48, 0, 0}, {33, 0, 0},  {64, 2, 0},  {53, 0, -2}, {0, 0, 0},
    };
    // No position is set up, as both functions take only the square.
    for (const OutpostCase& c : cases) {
        EXPECT_EQ(WhiteKnightMiddleGameEval(c.square).mg, c.white) << c.square;
        EXPECT_EQ(BlackKnightMiddleGameEval(c.square).mg, c.black) << c.square;
    }
}

} // namespace
