// Endgame king placement: bare kings, king and pawn draws, the rook ending, and
// bishop and knight against a bare king.
#include <gtest/gtest.h>

#include <string>

#include "tests/eval/eval_helpers.h"
#include "tests/support/engine.h"

namespace {

std::string SquareName(int square) {
    std::string name(2, ' ');
    SquareToText(square, name.data());
    return name;
}

// A position from pieces given as letter and square, White to move.
std::string Fen(std::initializer_list<std::pair<char, int>> pieces) {
    char cells[8][8] = {};
    for (const auto& [letter, square] : pieces)
        cells[RowNum[square] - 1][ColNum[square] - 1] = letter;
    std::string fen;
    for (int rank = 8; rank >= 1; --rank) {
        int empties = 0;
        for (int file = 1; file <= 8; ++file) {
            const char c = cells[rank - 1][file - 1];
            if (!c) {
                ++empties;
                continue;
            }
            if (empties) fen += static_cast<char>('0' + empties);
            empties = 0;
            fen += c;
        }
        if (empties) fen += static_cast<char>('0' + empties);
        if (rank > 1) fen += '/';
    }
    return fen + " w - - 0 1";
}

int Sq(const char* name) {
    return SquareFromText(name);
}

struct CornerCase {
    const char* square;
    int light, dark;
};

TEST(KingKnightBishop, BareKingValueByCornerColour) {
    const CornerCase cases[] = {
        {"h1", 900, -60}, {"g1", 900, -60}, {"h2", 900, -60}, {"a8", 900, -60},
        {"b8", 900, -60}, {"a7", 900, -60}, {"f1", 800, 500}, {"h3", 800, 500},
        {"a1", -60, 900}, {"h8", -60, 900}, {"e4", -60, -60}, {"d5", -60, -60},
        {"c1", 500, 800}, {"b2", -60, 800}, {"d1", 600, 700}, {"e8", 600, 700},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.square);
        EXPECT_EQ(Eval_KingKnightBishop_vs_King(Sq(c.square), 1), c.light);
        EXPECT_EQ(Eval_KingKnightBishop_vs_King(Sq(c.square), 2), c.dark);
        EXPECT_EQ(Eval_KingKnightBishop_vs_King(Sq(c.square), 0), 0);
        EXPECT_EQ(Eval_KingKnightBishop_vs_King(Sq(c.square), 3), 0);
    }
    EXPECT_EQ(Eval_KingKnightBishop_vs_King(0, 1), -60);
    EXPECT_EQ(Eval_KingKnightBishop_vs_King(30, 2), -60);
}

struct FullCase {
    const char* fen;
    bool edge_reached;
    int score;
};

// Whole evaluations of bishop and knight against a bare king: material 645, the
// White king on c3 (+20) closing in by its distance once the edge was reached,
// and the bare king's corner value.
TEST(KingKnightBishop, DrivesTheBareKingToTheBishopsCorner) {
    const FullCase cases[] = {
        {"k7/8/8/8/8/2K5/4N3/5B2 w - - 0 1", true, 645 + 20 - 7 + 900},
        {"8/8/8/8/8/2K5/4N3/k4B2 w - - 0 1", true, 645 + 20 - 4 - 60},
        {"8/8/8/8/8/2K5/4N3/k1B5 w - - 0 1", true, 645 + 20 - 4 + 900},
        // Before the bare king has reached the edge it is only kept off it.
        {"k7/8/8/8/8/2K5/4N3/5B2 w - - 0 1", false, 645 + 20 + 330},
        // Black's pieces, mirrored.
        {"5b2/4n3/2k5/8/8/8/8/K7 w - - 0 1", true, -(645 + 20 - 7 + 900)},
    };
    for (const FullCase& c : cases) {
        SCOPED_TRACE(c.fen);
        SetupFen(c.fen);
        LoneKingReachedEdge = c.edge_reached;
        const EvalResult r = Evaluate();
        EXPECT_EQ(r.out, 4);
        EXPECT_EQ(r.score, c.score);
    }
}

struct PawnDrawCase {
    const char* fen;
    bool drawn;
};

// The bare king one or two squares straight in front of the lone pawn holds.
TEST(KingAndPawn, BareKingInFrontOfThePawnIsADraw) {
    const PawnDrawCase cases[] = {
        {"8/8/8/8/4k3/8/4P3/4K3 w - - 0 1", true},
        {"8/8/8/8/8/4k3/4P3/4K3 w - - 0 1", true},
        {"8/8/8/4k3/8/8/4P3/4K3 w - - 0 1", false},
        {"8/8/8/8/3k4/8/4P3/4K3 w - - 0 1", false},
        {"4k3/4p3/8/8/8/8/8/4K3 w - - 0 1", false},
        {"4k3/4p3/8/8/8/4K3/8/8 w - - 0 1", false},
        {"4k3/4p3/8/4K3/8/8/8/8 w - - 0 1", true},
        {"4k3/4p3/4K3/8/8/8/8/8 w - - 0 1", true},
        // Only a lone pawn: with a second pawn there are more than three pieces.
        {"8/8/8/8/4k3/8/4PP2/4K3 w - - 0 1", false},
    };
    for (const PawnDrawCase& c : cases) {
        SCOPED_TRACE(c.fen);
        SetupFen(c.fen);
        ForgetPawnEntry();
        const EvalResult r = Evaluate();
        EXPECT_EQ(r.out, 2);
        if (c.drawn) {
            EXPECT_EQ(r.score, 0);
            // The structure of a drawn position is not stored.
            EXPECT_NE(CurrentPawnEntry().pawn_key, move_stack[mv_stack_p].pawn_key);
        } else {
            EXPECT_NE(r.score, 0);
        }
    }
}

// King and pawn against king, three squares in front: material 100, e2 on the
// pawn table -8, the pawn's structure -10 + 2 and the endgame's 50 - 8 + 2, the
// White king on the edge -30 and the Black king in the centre -40.
TEST(KingAndPawn, WholeEvaluation) {
    SetupFen("8/8/8/4k3/8/8/4P3/4K3 w - - 0 1");
    ForgetPawnEntry();
    EXPECT_EQ(Evaluate().score, 100 - 8 - 8 + 44 - 30 - 40);
}

// Calls the placement alone on counts made for it. The kings come from the board.
struct PlacementCase {
    int white_king, black_king;
    EndgameCounts counts;
    int expected;
};

int Placement(const PlacementCase& c) {
    SetupFen(Fen({{'K', c.white_king}, {'k', c.black_king}}));
    Score score{};
    EXPECT_EQ(EvalEndgameKings(c.counts, &score), EndgameVerdict::Scored);
    EXPECT_EQ(score.mg, 0);
    return score.eg;
}

// Sparse positions: White bare against two knights (Black code 0), bishop and
// knight (code 1), a rook or a queen. Black's king on d5 is central: -40.
constexpr EndgameCounts BareAgainstKnights{true, false, 4, 0, 0, {1, 0, 0}, {3, 0, 0}};
constexpr EndgameCounts BareAgainstMinors{true, false, 4, 0, 0, {1, 0, 0}, {3, 0, 1}};
constexpr EndgameCounts BareAgainstRook{true, false, 3, 1, 0, {1, 0, 0}, {2, 0, 0}};
constexpr EndgameCounts BareAgainstQueen{true, false, 3, 0, 1, {1, 0, 0}, {2, 0, 0}};

TEST(EndgameKings, BareKingSquares) {
    const int d5 = Sq("d5");
    struct Row {
        const char* square;
        int knights, others; // White's placement value
    };
    const Row rows[] = {
        {"e1", -210, -330}, {"d1", -210, -330}, {"a4", -210, -330}, {"h5", -210, -330},
        {"d8", -210, -330}, {"c1", -340, -330}, {"a3", -340, -330}, {"h6", -340, -330},
        {"f8", -340, -330}, {"a1", -450, -330}, {"b1", -450, -330}, {"a2", -450, -330},
        {"h8", -450, -330}, {"g8", -450, -330}, {"b2", -157, -157}, {"g7", -157, -157},
        {"c2", -87, -87},   {"g6", -87, -87},   {"d2", -7, -7},     {"c3", 5, 5},
        {"d4", 15, 15},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.square);
        const int k = Sq(r.square);
        EXPECT_EQ(Placement({k, d5, BareAgainstKnights, 0}), r.knights - 40);
        EXPECT_EQ(Placement({k, d5, BareAgainstMinors, 0}), r.others - 40);
        EXPECT_EQ(Placement({k, d5, BareAgainstRook, 0}), r.others - 40);
        EXPECT_EQ(Placement({k, d5, BareAgainstQueen, 0}), r.others - 40);
        // Black bare, White's king on d4 (+40): the mirror with signs reversed.
        const int mirrored = 110 - 10 * (k / 10) + k % 10;
        EndgameCounts black_bare = BareAgainstKnights;
        std::swap(black_bare.white, black_bare.black);
        EXPECT_EQ(Placement({Sq("d4"), mirrored, black_bare, 0}), 40 - r.knights);
    }
}

TEST(EndgameKings, RookEndingAndKingDistance) {
    // Rook and pawn against rook: the defending White king is not drawn to the
    // centre and loses only 10 on the edge. Black's king on h8: -30 for it.
    constexpr EndgameCounts rook_ending{false, false, 5, 2, 0, {2, 0, 0}, {3, 1, 0}};
    constexpr EndgameCounts not_rook_ending{false, false, 5, 2, 0, {2, 0, 0}, {3, 0, 0}};
    const PlacementCase cases[] = {
        {Sq("e4"), Sq("h8"), rook_ending, 0 + 30},
        {Sq("c3"), Sq("h8"), rook_ending, 0 + 30},
        {Sq("b2"), Sq("h8"), rook_ending, 0 + 30},
        {Sq("e1"), Sq("h8"), rook_ending, -10 + 30},
        {Sq("e4"), Sq("h8"), not_rook_ending, 40 + 30},
        {Sq("e1"), Sq("h8"), not_rook_ending, -30 + 30},
        // King and rook against a bare king that reached the edge: White's king
        // closes in (distance e4-a8 is 8), the bare king loses 330 on the edge.
        {Sq("e4"), Sq("a8"), {true, true, 3, 1, 0, {2, 0, 0}, {1, 0, 0}}, 40 - 8 + 330},
        {Sq("e4"), Sq("a8"), {true, false, 3, 1, 0, {2, 0, 0}, {1, 0, 0}}, 40 + 330},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(SquareName(c.white_king) + " " + SquareName(c.black_king));
        EXPECT_EQ(Placement(c), c.expected);
    }
}

} // namespace
