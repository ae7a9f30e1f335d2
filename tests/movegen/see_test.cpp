#include <gtest/gtest.h>

#include <string>

#include "movegen/movegen.h"
#include "position/position.h"
#include "tests/support/engine.h"
#include "textio/notation.h"

namespace {

struct ExchangeCase {
    const char* fen;
    const char* move;
    // The expected gain as piece values: pawns, knights, bishops, rooks, queens.
    int p, n, b, r, q;
    int king = 0; // a king lost (-1) when it takes a defended piece
};

TEST(StaticExchange, WeighsTheCapturesOnTheSquare) {
    const ExchangeCase cases[] = {
        // An undefended pawn, then a defended one, for a pawn and for a knight.
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", 1, 0, 0, 0, 0},
        {"4k3/8/2p5/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", 0, 0, 0, 0, 0},
        {"4k3/8/2p5/3p4/8/4N3/8/4K3 w - - 0 1", "e3d5", 1, -1, 0, 0, 0},
        // The rook behind the first one recaptures through it.
        {"3r2k1/8/8/3p4/8/8/3R4/3RK3 w - - 0 1", "d2d5", 1, 0, 0, 0, 0},
        {"3r2k1/8/8/3p4/8/8/3R4/4K3 w - - 0 1", "d2d5", 1, 0, 0, -1, 0},
        // The defender may stop: a queen does not take back a pawn defended twice.
        {"4k3/3q4/8/3p4/4P3/5B2/8/4K3 w - - 0 1", "e4d5", 1, 0, 0, 0, 0},
        // A quiet move onto a square a pawn covers.
        {"4k3/8/8/8/3p4/8/8/2B1K3 w - - 0 1", "c1e3", 0, 0, -1, 0, 0},
        {"4k3/8/8/8/3p4/8/8/2B1K3 w - - 0 1", "c1d2", 0, 0, 0, 0, 0},
        // En passant takes a pawn; a promotion gains a queen for the pawn.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 1, 0, 0, 0, 0},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8q", -1, 0, 0, 0, 1},
        {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8q", -1, 0, 0, 1, 1},
        // Black's captures, down the board.
        {"4k3/8/8/3p4/4P3/8/8/4K3 b - - 0 1", "d5e4", 1, 0, 0, 0, 0},
        {"4k3/8/8/3n4/8/4P3/5K2/8 b - - 0 1", "d5e3", 1, -1, 0, 0, 0},
        // A king takes only what is not defended.
        {"3rk3/8/8/8/8/8/3p4/4K3 w - - 0 1", "e1d2", 1, 0, 0, 0, 0, -1},
        {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", "e1d2", 1, 0, 0, 0, 0},
    };
    ResetEngine();
    for (const ExchangeCase& c : cases) {
        SetupFen(c.fen);
        MOVE m{};
        ASSERT_TRUE(ParsePlayerMove(c.move, &m, 0)) << c.fen << " " << c.move;
        const int expected = c.p * PAWN_V + c.n * KNIGHT_V + c.b * BISHOP_V + c.r * ROOK_V +
                             c.q * QUEEN_V + c.king * PieceValFromType[WKING];
        EXPECT_EQ(StaticExchange(side, m), expected) << c.fen << " " << c.move;
    }
}

// The threshold form answers as the full exchange does, for every move of either
// side in the test positions, at thresholds around each value and at fixed ones.
TEST(StaticExchange, AtLeastAgreesWithTheWholeExchange) {
    ResetEngine();
    int compared = 0;
    for (const std::string& fen : TestPositions()) {
        SetupFen(fen);
        for (int stm : {WHITE, BLACK}) {
            MOVE list[MOVE_LIST_SIZE];
            const int count = GenerateMoves(stm, list, -1);
            for (int i = 0; i < count; ++i) {
                const int value = StaticExchange(stm, list[i]);
                for (int t : {value - 1, value, value + 1, -QUEEN_V, -ROOK_V - 1, -KNIGHT_V,
                              -PAWN_V, 0, PAWN_V, KNIGHT_V + 1, ROOK_V})
                    ASSERT_EQ(ExchangeAtLeast(stm, list[i], t), value >= t)
                        << fen << " " << list[i].from << "-" << list[i].to << " at " << t;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 10000);
}

} // namespace
