#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "movegen/movegen.h"
#include "position/position.h"
#include "tests/support/engine.h"
#include "textio/notation.h"

namespace {

int MayCheck(int mover, MOVE m) {
    return mover == WHITE ? WhiteQuietMoveMayCheck(m) : BlackQuietMoveMayCheck(m);
}

// A quiet move: onto an empty square, no castling, no promotion, no pawn capture.
bool IsQuiet(const MOVE& m) {
    const int mover = board[m.from]->type;
    const bool pawn = mover == WPAWN || mover == BPAWN;
    const bool king = mover == WKING || mover == BKING;
    if (board[m.to]->type != EMPTY) return false;
    if (king && std::abs(m.to - m.from) == 2) return false;
    if (pawn && ((m.to - m.from) % 10 != 0 || m.to > 90 || m.to < 29)) return false;
    return true;
}

// Every quiet move that checks is said to be able to; `cannot` counts the
// non-checking quiet moves the test rules out. Walks `depth` plies below.
void Sweep(int depth, int mover, long* cannot, long* quiet) {
    MOVE list[MOVE_LIST_SIZE];
    const int count = mover == WHITE ? FindAllWhiteMoves(list, -1) : FindAllBlackMoves(list, -1);
    const int other = mover == WHITE ? BLACK : WHITE;
    for (int i = 0; i < count; ++i) {
        const bool quiet_move = IsQuiet(list[i]);
        const int may = quiet_move ? MayCheck(mover, list[i]) : 1;
        PushStatus();
        MakeMove(&list[i]);
        const bool legal = !(mover == WHITE ? WhiteKingInCheck() : BlackKingInCheck());
        if (legal) {
            MOVE checks[CHECK_LIST_SIZE];
            int checkers = 0;
            const int checked = other == WHITE ? WhiteKingInCheckInfo(checks, &checkers)
                                               : BlackKingInCheckInfo(checks, &checkers);
            if (quiet_move) {
                ++*quiet;
                if (!may) ++*cannot;
                EXPECT_TRUE(may || !checked) << TranslateMoves(&list[i]);
            }
            if (depth > 1) Sweep(depth - 1, other, cannot, quiet);
        }
        RetractLastMove();
        PopStatus();
    }
}

TEST(QuietMoveMayCheck, NeverMissesACheckThreePliesDeepInThePerftPositions) {
    long cannot = 0, quiet = 0;
    for (const PerftCase& c : LoadPerftCases()) {
        SetupFen(c.fen);
        Sweep(3, side, &cannot, &quiet);
    }
    // The test is of use only if it rules out most quiet moves.
    EXPECT_GT(cannot, quiet * 3 / 4) << cannot << " of " << quiet;
}

struct MayCheckCase {
    const char* fen;
    const char* move;
    int may;
};

TEST(QuietMoveMayCheck, DirectDiscoveredAndNone) {
    const MayCheckCase cases[] = {
        {"4k3/8/8/8/4N3/8/8/K7 w - - 0 1", "e4f6", 1},    // knight check
        {"4k3/8/8/8/4N3/8/8/K7 w - - 0 1", "e4c5", 0},    //
        {"4k3/8/8/8/4N3/8/8/4R1K1 w - - 0 1", "e4c5", 1}, // discovered by the rook
        {"4k3/8/8/8/4N3/8/8/3R2K1 w - - 0 1", "e4c5", 0}, // no rook behind
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", 1},    // along the back rank
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a7", 0},    //
        {"3k4/8/8/8/8/8/8/R3K3 w - - 0 1", "a1d1", 1},    // onto the king's file
        {"3k4/3p4/8/8/8/8/8/R3K3 w - - 0 1", "a1d1", 0},  // the file is shut
        {"4k3/8/8/8/8/8/8/3BK3 w - - 0 1", "d1a4", 1},    // onto the king's diagonal
        {"4k3/3p4/8/8/8/8/8/3BK3 w - - 0 1", "d1a4", 0},  // the diagonal is shut
        {"4k3/8/8/8/8/8/4K3/4R3 w - - 0 1", "e2d2", 1},   // the king uncovers the rook
        {"8/8/8/8/2k5/8/3P4/4K3 w - - 0 1", "d2d3", 1},   // pawn check
        {"8/8/8/8/3k4/8/3P4/4K3 w - - 0 1", "d2d3", 0},   //
        {"4k3/8/8/8/8/8/8/4K3 b - - 0 1", "e8e7", 0},     // a king gives no check
        {"r3k3/8/8/8/8/8/8/n3K3 b - - 0 1", "a1c2", 1},   // knight check by Black
        {"r3k3/8/8/8/8/8/8/n3K3 b - - 0 1", "a1b3", 0},   //
        {"4k3/4r3/8/4n3/8/8/8/4K3 b - - 0 1", "e5c4", 1}, // discovered by Black's rook
    };
    for (const MayCheckCase& c : cases) {
        SetupFen(c.fen);
        MOVE m{};
        ASSERT_TRUE(ParsePlayerMove(c.move, &m, 0)) << c.move;
        EXPECT_EQ(MayCheck(side, m), c.may) << c.fen << " " << c.move;
    }
}

} // namespace
