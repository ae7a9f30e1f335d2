/*
 * Checks the move generators one at a time and then the full, capture and evasion lists built from
 * them, down to the order of the moves, their scores and the mobility left on each piece. A test
 * first sets the shared board with ResetEngine or SetupFen, since the generators read it, then
 * lets them append to a list. Squares are numbers on a board ten wide: a1 is 21, e1 is 25 and e8
 * is 95, so one rank up adds 10. Expected lists are exact, so a change in generation order or
 * scoring fails here even when the set of moves stays the same.
 */
#include <gtest/gtest.h>

#include <vector>

#include "movegen/generators.h"
#include "movegen/movegen.h"
#include "movegen/perft.h"
#include "tests/support/engine.h"

namespace {

// Generators append at list[count] and advance count, so several calls can build one list. The
// array starts uninitialised and only its first count entries may be read.
struct Gen {
    MOVE list[MOVE_LIST_SIZE];
    int count = 0;
    int bonus = 0;
    std::vector<int> Targets() const {
        std::vector<int> t;
        for (int i = 0; i < count; ++i) t.push_back(list[i].to);
        return t;
    }
    std::vector<int> Scores() const {
        std::vector<int> s;
        for (int i = 0; i < count; ++i) s.push_back(list[i].score);
        return s;
    }
};

TEST(Generators, KnightTargetsInOrderWithMobility) {
    ResetEngine();
    Gen g;
    AddWhiteKnightMoves(22, g.list, &g.count, &g.bonus, -1);
    EXPECT_EQ(g.Targets(), (std::vector<int>{43, 41}));
    // Two free squares, c3 and a3; d2 holds White's own pawn and adds nothing to the mobility.
    EXPECT_EQ(g.bonus, 2);
    EXPECT_EQ(g.list[0].prom, 1);
}

TEST(Generators, PawnPushesFromTheSecondRank) {
    ResetEngine();
    Gen g;
    AddWhitePawnNoCapsNoPromMoves(35, g.list, &g.count, -1);
    EXPECT_EQ(g.Targets(), (std::vector<int>{45, 55}));
    EXPECT_EQ(g.list[0].prom, WPAWN);
    EXPECT_EQ(g.list[1].prom, WPAWN);
}

TEST(Generators, PromotionsCapturesFirstThenPushes) {
    SetupFen("3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1");
    Gen g;
    AddWhitePawnCapturesAndPromotions(85, g.list, &g.count);
    EXPECT_EQ(g.Targets(), (std::vector<int>{94, 94, 94, 94, 95, 95, 95, 95}));
    // Each push scores 16 less than the same promotion taking the rook: 94 against 110 for the
    // queen. The knight comes second in the list yet scores lowest, so generation order is not
    // score order.
    EXPECT_EQ(g.Scores(), (std::vector<int>{110, 62, 94, 78, 94, 46, 78, 62}));
    EXPECT_EQ(g.list[0].prom, WQUEEN);
    EXPECT_EQ(g.list[1].prom, WKNIGHT);
    EXPECT_EQ(g.list[2].prom, WROOK);
    EXPECT_EQ(g.list[3].prom, WBISHOP);
}

TEST(Generators, BlackPromotionsMirror) {
    SetupFen("4k3/8/8/8/8/8/3p4/2R4K b - - 0 1");
    Gen g;
    AddBlackPawnCapturesAndPromotions(34, g.list, &g.count);
    EXPECT_EQ(g.Targets(), (std::vector<int>{23, 23, 23, 23, 24, 24, 24, 24}));
    EXPECT_EQ(g.list[0].prom, BQUEEN);
    EXPECT_EQ(g.list[7].prom, BBISHOP);
}

TEST(Generators, EnPassantOnlyOnTheMarkedSquare) {
    ResetEngine();
    PlayLine("e2e4 b8c6 e4e5 d7d5");
    Gen g;
    AddWhitePawnCapturesAndPromotions(65, g.list, &g.count);
    ASSERT_EQ(g.count, 1);
    EXPECT_EQ(g.list[0].to, 74);
    // The same as pawn takes pawn, 16 * 2 - 2, although the target square is empty.
    EXPECT_EQ(g.list[0].score, 30);
    EXPECT_EQ(g.list[0].prom, WPAWN);
    // With the mark cleared the same pawn has nothing to add: its push to e6 is quiet and does not
    // belong in this list.
    EnPassantSq = 0;
    g.count = 0;
    AddWhitePawnCapturesAndPromotions(65, g.list, &g.count);
    EXPECT_EQ(g.count, 0);
}

struct CastleCase {
    const char* fen;
    std::vector<int> castling_targets; // king destinations appended, in order
};

class Castling : public ::testing::TestWithParam<CastleCase> {};

TEST_P(Castling, ConditionsOnTheKingsPath) {
    SetupFen(GetParam().fen);
    Gen g;
    AddWhiteKingMoves(25, g.list, &g.count);
    std::vector<int> castles;
    for (int i = 0; i < g.count; ++i)
        if (g.list[i].to == 27 || g.list[i].to == 23)
            if (g.list[i].score == 100 || g.list[i].score == 90) castles.push_back(g.list[i].to);
    EXPECT_EQ(castles, GetParam().castling_targets);
    EXPECT_EQ(wking, 25); // the probe puts the king cache back
}

// The rows without a black attacker are the baseline. A bishop on c4 reaches f1 through d3 and e2,
// which removes 27 and leaves 23; one on d4 reaches g1 instead, and both castlings stay. The
// knight on a3 covers b1, which the king does not cross.
INSTANTIATE_TEST_SUITE_P(
    Positions, Castling,
    ::testing::Values(CastleCase{"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {27, 23}},
                      // f1 attacked: no king-side castling.
                      CastleCase{"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", {27, 23}},
                      CastleCase{"4k3/8/8/8/2b5/8/8/R3K2R w KQ - 0 1", {23}},
                      // g1 attacked: appended; the legality test rejects it later.
                      CastleCase{"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", {27, 23}},
                      CastleCase{"4k3/8/8/8/3b4/8/8/R3K2R w KQ - 0 1", {27, 23}},
                      // In check: neither.
                      CastleCase{"4k3/8/8/8/4r3/8/8/R3K2R w KQ - 0 1", {}},
                      // b1 attacked but empty: queen side still appended.
                      CastleCase{"4k3/8/8/8/8/n7/8/R3K2R w KQ - 0 1", {27, 23}},
                      // A piece on b1 blocks the queen side.
                      CastleCase{"4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1", {27}}));

TEST(Generators, QuietScoresFromKillersHistoryAndDistance) {
    SetupFen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    Gen g;
    // Rook a1 to a7: distance |81 - 95| = 14 from the black king.
    W_Killers[0][3] = MakeMoveRecord(1, 21, 31);
    W_Killers[1][3] = MakeMoveRecord(1, 21, 41);
    // A history value replaces the distance score: a1 to a4 would otherwise get -48 - |51 - 95| =
    // -92.
    W_history[3][51] = -20;
    AddWhiteMv(21, 31, 1, g.list, &g.count, 0, 3);
    AddWhiteMv(21, 41, 1, g.list, &g.count, 0, 3);
    AddWhiteMv(21, 51, 1, g.list, &g.count, 0, 3);
    AddWhiteMv(21, 81, 1, g.list, &g.count, 0, 3);
    AddWhiteMv(21, 31, 1, g.list, &g.count, 0, -1); // no killer lookup
    AddWhiteMv(21, 31, 1, g.list, &g.count, 0, 48); // beyond the killer slots
    // First killer 1, second killer 0, then history, then -48 minus the distance: -48 - 14 = -62
    // for a7, and -48 - 64 = -112 for a2 once the killers are not consulted.
    EXPECT_EQ(g.Scores(), (std::vector<int>{1, 0, -20, -62, -112, -112}));
}

TEST(Generators, DistanceToTheEnemyKingOnAdjacentSquares) {
    SetupFen("8/8/8/8/4k3/8/8/R3K3 w - - 0 1"); // black king on e4 (55)
    Gen g;
    for (int to : {54, 46, 45, 44}) AddWhiteMv(21, to, 1, g.list, &g.count, 0, -1);
    // Distance is the plain difference of square numbers, so neighbours of the king are not equal:
    // d4 differs by 1 and gives -49, d3 by 11 and gives -59.
    EXPECT_EQ(g.Scores(), (std::vector<int>{-49, -57, -58, -59}));
}

TEST(Generators, PromotionTakingAKingWrapsItsScore) {
    SetupFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    Gen g;
    AddWhiteMv(85, 94, WQUEEN, g.list, &g.count, 16 * 7 + 30, -1);
    // 16 * 7 + 30 is 142, which does not fit a signed byte and comes out as 142 - 256 = -114.
    EXPECT_EQ(g.list[0].score, -114);
}

TEST(Generators, QueenUsesRookDirectionsFirstAndAttackerSix) {
    SetupFen("4k3/8/8/8/3Q4/8/8/4K3 w - - 0 1");
    MOVE list[MOVE_LIST_SIZE];
    const int n = FindAllWhiteMoves(list, -1);
    ASSERT_GT(n, 0);
    EXPECT_EQ(list[0].to, 55); // the first rook direction, +1
    // The queen reaches 27 squares from d4, less a fixed 13.
    EXPECT_EQ(board[54]->eval_bonus, 27 - 13);
    SetupFen("4k3/8/8/3p4/3Q4/8/8/4K3 w - - 0 1");
    FindAllWhiteCapturesAndPromotions(list);
    EXPECT_EQ(list[0].score, 16 * 2 - 6);
}

TEST(Assembly, StartPositionMobility) {
    ResetEngine();
    MOVE list[MOVE_LIST_SIZE];
    for (bool captures_only : {false, true}) {
        // The 99 is a marker: any piece that loses it was visited, which shows that the
        // captures-only pass refreshes mobility too.
        for (PIECE& p : Wpieces) p.eval_bonus = 99;
        const int n =
            captures_only ? FindAllWhiteCapturesAndPromotions(list) : FindAllWhiteMoves(list, -1);
        EXPECT_EQ(n, captures_only ? 0 : 20);
        // Two knight moves less 4; the blocked bishop, rook and queen below show their bare
        // deductions of 6, 7 and 13.
        EXPECT_EQ(board[22]->eval_bonus, -2);
        EXPECT_EQ(board[27]->eval_bonus, -2);
        EXPECT_EQ(board[23]->eval_bonus, -6);
        EXPECT_EQ(board[21]->eval_bonus, -7);
        EXPECT_EQ(board[24]->eval_bonus, -13);
        EXPECT_EQ(board[35]->eval_bonus, 0);
        EXPECT_EQ(Wpieces[0].eval_bonus, 99); // the king is not visited
    }
}

TEST(Assembly, DoubleCheckGivesKingMovesOnly) {
    SetupFen("4k3/8/8/4r3/8/3n4/8/R3K3 w - - 0 1");
    MOVE checks[CHECK_LIST_SIZE], list[MOVE_LIST_SIZE];
    int checkers = 0;
    const int nchecks = WhiteKingInCheckInfo(checks, &checkers);
    // A marker that must survive: in double check no piece but the king can help, so the rook is
    // not visited at all.
    board[21]->eval_bonus = 55;
    const int n = FindAllWhiteEvasions(list, checks, nchecks, checkers);
    ASSERT_GE(n, 3); // d1, d2 and f1 at least
    for (int i = 0; i < n; ++i) EXPECT_EQ(list[i].from, 25);
    EXPECT_EQ(board[21]->eval_bonus, 55);
}

TEST(Assembly, EvasionFiltersSkipPiecesThatCannotAnswer) {
    SetupFen("4k3/8/8/8/8/5n2/8/R1B1K3 w - - 0 1"); // knight check from f3
    MOVE checks[CHECK_LIST_SIZE], list[MOVE_LIST_SIZE];
    int checkers = 0;
    const int nchecks = WhiteKingInCheckInfo(checks, &checkers);
    ASSERT_EQ(nchecks, 1);
    board[23]->eval_bonus = 55;
    const int n = FindAllWhiteEvasions(list, checks, nchecks, checkers);
    // Unlike in double check, the bishop is visited and its marker overwritten, though from c1 it
    // can never reach the light square f3.
    EXPECT_EQ(board[23]->eval_bonus, 0); // bishop: filtered out, no moves
    ASSERT_GE(n, 3);                     // the king's d1, e2 and f1 at least
    for (int i = 0; i < n; ++i) {
        EXPECT_NE(list[i].from, 23);
        if (list[i].from == 21) FAIL() << "the rook cannot reach f3";
    }
}

TEST(Assembly, CaptureListIsSortedMostValuableVictimFirst) {
    SetupFen("4k3/8/8/8/3r4/2P5/8/3QK3 w - - 0 1");
    MOVE list[MOVE_LIST_SIZE];
    const int n = FindAllWhiteCapturesAndPromotions(list);
    ASSERT_EQ(n, 2);
    // Victim times 16 less the attacker: 16 * 5 - 2 for the pawn and 16 * 5 - 6 for the queen, so
    // the cheaper attacker comes first.
    EXPECT_EQ(list[0].score, 78); // pawn takes rook
    EXPECT_EQ(list[1].score, 74); // queen takes rook
}

TEST(Assembly, MostCrowdedPositionFitsTheList) {
    // Nine queens, both rooks, bishops and knights and the king: the position with
    // the most legal moves known (218).
    SetupFen("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
    MOVE list[MOVE_LIST_SIZE + 1];
    // A guard entry just past the list's capacity; it is read back after both calls that fill the
    // list, so a write one entry too far shows up.
    list[MOVE_LIST_SIZE] = MakeMoveRecord(0x55, 0x55, 0x55, 0x55);
    const int n = FindAllWhiteMoves(list, -1);
    EXPECT_LE(n, MOVE_LIST_SIZE);
    EXPECT_GE(n, 218);
    EXPECT_EQ(LegalMoves(list), 218);
    EXPECT_EQ(list[MOVE_LIST_SIZE].prom, 0x55);
}

TEST(Sort, ComparatorOrdersByDescendingSignedScore) {
    MOVE a = MakeMoveRecord(1, 21, 31, -5), b = MakeMoveRecord(1, 21, 41, 90);
    // A positive result puts the first argument later, so -5 sorts behind 90.
    EXPECT_GT(MOVE_cmp_by_mvv_lva(&a, &b), 0);
    EXPECT_LT(MOVE_cmp_by_mvv_lva(&b, &a), 0);
    // The -114 must end up last, which fails if scores are compared as unsigned bytes. The entry b
    // appears twice, so the loop accepts equal neighbours and does not depend on their order.
    MOVE list[5] = {a, b, MakeMoveRecord(1, 1, 1, -114), MakeMoveRecord(1, 2, 2, 1), b};
    SortMoves(list, 5);
    for (int i = 1; i < 5; ++i) EXPECT_GE(list[i - 1].score, list[i].score);
}

} // namespace
