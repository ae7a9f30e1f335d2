// King shelter of both sides, with the points where Black's rules are not the
// mirror of White's.
#include <gtest/gtest.h>

#include <vector>

#include "tests/eval/eval_helpers.h"
#include "tests/support/engine.h"

namespace {

struct SafetyCase {
    const char* fen;
    int side; // whose king
    int own_bishops, opp_bishops, queens, rooks;
    int expected;
};

int Safety(const SafetyCase& c) {
    const Score s = c.side == WHITE
                        ? WhiteKingSafety(c.own_bishops, c.opp_bishops, c.queens, c.rooks)
                        : BlackKingSafety(c.own_bishops, c.opp_bishops, c.queens, c.rooks);
    EXPECT_EQ(s.eg, 0); // a middle-game term
    return s.mg;
}

constexpr const char* Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* BothCastled = "r1bq1rk1/pppp1ppp/8/8/8/8/PPPP1PPP/R1BQ1RK1 w - - 0 1";

class KingSafety : public ::testing::TestWithParam<SafetyCase> {};

TEST_P(KingSafety, ScoresTheShelter) {
    const SafetyCase& c = GetParam();
    SetupFen(c.fen);
    EXPECT_EQ(Safety(c), c.expected) << c.fen << " side " << c.side << " queens " << c.queens;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KingSafety,
    ::testing::ValuesIn(std::vector<SafetyCase>{
        // Uncastled kings in the centre.
        {Start, WHITE, 3, 3, 2, 4, -37},
        {Start, BLACK, 3, 3, 2, 4, 37},
        // Halving without queens rounds towards minus infinity.
        {Start, WHITE, 3, 3, 0, 4, -19},
        {Start, BLACK, 3, 3, 0, 4, 18},
        // King-side shelter.
        // 5 + f2 8 + g2 12 + h2 10, less queens + rooks for the closed shelter.
        {BothCastled, WHITE, 3, 3, 2, 4, 29},
        {BothCastled, BLACK, 3, 3, 2, 4, -29},
        // No g2 pawn and no light-squared bishop: -15, and -35 more against a
        // light-squared bishop; the g-file hole costs 16 unless g3 holds a pawn.
        {"6k1/8/8/8/8/8/5P1P/6K1 w - - 0 1", WHITE, 0, 1, 2, 0, 5 + 8 - 50 + 10 - 16},
        {"6k1/8/8/8/8/6P1/5P1P/6K1 w - - 0 1", WHITE, 0, 1, 2, 0, 5 + 8 - 50 + 10 + 4},
        {"6k1/8/8/8/8/8/5P1P/6K1 w - - 0 1", WHITE, 2, 2, 2, 0, 5 + 8 - 15 + 10 - 16},
        {"6k1/8/8/8/8/8/5P1P/6K1 w - - 0 1", WHITE, 3, 1, 2, 0, 5 + 8 + 10 - 16},
        {"6k1/8/8/8/8/8/5PBP/6K1 w - - 0 1", WHITE, 1, 1, 2, 0, 5 + 8 + 8 + 10 - 16},
        // Black's fianchetto square is dark.
        {"6k1/5p1p/8/8/8/8/8/6K1 b - - 0 1", BLACK, 0, 2, 2, 0, -(5 + 8 - 50 + 10 - 16)},
        {"6k1/5p1p/8/8/8/8/8/6K1 b - - 0 1", BLACK, 1, 3, 2, 0, -(5 + 8 - 50 + 10 - 16)},
        {"6k1/5p1p/8/8/8/8/8/6K1 b - - 0 1", BLACK, 2, 1, 2, 0, -(5 + 8 + 10 - 16)},
        // h1: h3 fills the h-file hole as well as h2; both pawns count.
        {"6k1/8/8/8/8/7P/6PP/7K w - - 0 1", WHITE, 1, 1, 2, 2, 5 + 12 + 10 + 8 - 4},
        // Queen-side shelter.
        // b1 behind a2, b2, c2: 5 + 1 + 10 + 8 + 4; closed, so minus rooks.
        {"4k3/8/8/8/8/8/PPP5/1K6 w - - 0 1", WHITE, 0, 0, 2, 2, 28 - 4},
        // c1 gets no extra point; a3 fills the a-file hole but does not close.
        {"4k3/8/8/8/8/P7/1PP5/2K5 w - - 0 1", WHITE, 0, 0, 2, 2, 5 + 10 + 8 + 4},
        {"4k3/8/8/8/8/8/2P5/K7 w - - 0 1", WHITE, 0, 0, 2, 2, 6 + 10 - 32},
        // An open king counts the empty squares around it.
        // Alone on f3: 3 squares towards rank 1 at 5, 3 ahead and 2 beside at 3.
        {"4k3/8/8/8/8/5K2/8/8 w - - 0 1", WHITE, 0, 0, 2, 0, -30},
        {"4k3/8/8/8/8/5K2/4PPP1/8 w - - 0 1", WHITE, 0, 0, 2, 0, -15},
        // The same directions hold for Black, so its pawns behind the king cover
        // the squares worth 3 and the open squares in front cost 5 each.
        {"8/4ppp1/5k2/8/8/8/8/4K3 b - - 0 1", BLACK, 0, 0, 2, 0, 21},
        {"8/8/5k2/4ppp1/8/8/8/4K3 b - - 0 1", BLACK, 0, 0, 2, 0, 15},
        // Where Black's shelter is not the mirror of White's.
        // A king on g8 beside its rook on h8 has no shelter: only f8 is empty
        // around it, and the closed-shelter term still applies (+6).
        {"6kr/5ppp/8/8/8/8/8/4K3 b - - 0 1", BLACK, 0, 0, 2, 4, 3 + 6},
        {"4k3/8/8/8/8/8/5PPP/6KR w - - 0 1", WHITE, 0, 0, 2, 4, 29},
        // h8 counts the extra pawn on f6; -39 halves to -20.
        {"7k/5ppp/5p2/8/8/8/8/4K3 b - - 0 1", BLACK, 0, 0, 0, 0, -20},
        // b8 with a8 empty; queen-side pawns c7 8, b7 12, a7 10.
        {"1k6/ppp5/8/8/8/8/8/4K3 b - - 0 1", BLACK, 0, 0, 0, 2, -18 + 2},
        {"k7/1pp5/p7/8/8/8/8/4K3 b - - 0 1", BLACK, 0, 0, 2, 2, -(6 + 8 + 12 + 8)},
        // c8 with a rook on b8 is not sheltered (d7 and d8 empty); White's c1
        // beside its rook on b1 is.
        {"1rk5/ppp5/8/8/8/8/8/4K3 b - - 0 1", BLACK, 0, 0, 2, 2, 8},
        {"4k3/8/8/8/8/8/PPP5/1RK5 w - - 0 1", WHITE, 0, 0, 2, 2, 27},
    }));

} // namespace
