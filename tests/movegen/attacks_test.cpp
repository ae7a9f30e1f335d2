#include <gtest/gtest.h>

#include <vector>

#include "movegen/movegen.h"
#include "tests/support/engine.h"

namespace {

struct CheckCase {
    const char* fen;
    bool white_in_check;
    int entries; // WhiteKingInCheckInfo result
    int checkers;
    std::vector<int> from; // the entries' squares, in order
};

class WhiteCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(WhiteCheck, DetectionAndCheckList) {
    const CheckCase& c = GetParam();
    SetupFen(c.fen);
    EXPECT_EQ(WhiteKingInCheck(), c.white_in_check ? 1 : 0);
    MOVE list[CHECK_LIST_SIZE];
    int checkers = -1;
    const int n = WhiteKingInCheckInfo(list, &checkers);
    EXPECT_EQ(n, c.entries);
    EXPECT_EQ(checkers, c.checkers);
    std::vector<int> from;
    for (int i = 0; i < n; ++i) {
        from.push_back(list[i].from);
        EXPECT_EQ(list[i].to, wking);
        EXPECT_EQ(list[i].score, 0);
    }
    EXPECT_EQ(from, c.from);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, WhiteCheck,
    ::testing::Values(
        // A king is never reported as a checker.
        CheckCase{"8/8/8/8/8/8/4k3/4K3 w - - 0 1", true, 0, 0, {}},
        // A pawn in front does not attack; beside diagonally it does.
        CheckCase{"4k3/8/8/8/8/8/4p3/4K3 w - - 0 1", false, 0, 0, {}},
        CheckCase{"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", true, 1, 1, {34}},
        // A rook down the file: the empty squares nearest first, then the rook.
        CheckCase{"4k3/8/8/4r3/8/8/8/4K3 w - - 0 1", true, 4, 1, {35, 45, 55, 65}},
        CheckCase{"4k3/8/8/8/8/8/5q2/4K3 w - - 0 1", true, 1, 1, {36}},
        // A blocked ray reports nothing, whatever the blocker.
        CheckCase{"4k3/8/8/4r3/8/4B3/8/4K3 w - - 0 1", false, 0, 0, {}},
        // Knight and discovered rook: the knight first, then the rook's ray; stop.
        CheckCase{"4k3/8/8/4r3/8/3n4/8/4K3 w - - 0 1", true, 5, 2, {44, 35, 45, 55, 65}},
        // Two contact checkers, then the first slider found ends the scan.
        CheckCase{"4k3/8/8/8/8/3n4/5p2/r3K3 w - - 0 1", true, 6, 3, {36, 44, 24, 23, 22, 21}},
        CheckCase{"4k3/8/8/8/8/5n2/3p4/4K3 w - - 0 1", true, 2, 2, {34, 46}},
        // A king in the corner: rays off the board end at once.
        CheckCase{"k7/8/8/8/8/8/8/K6r w - - 0 1", true, 7, 1, {22, 23, 24, 25, 26, 27, 28}}));

TEST(BlackCheck, MirrorsWhite) {
    // A white pawn on k+9 or k+11 of the black king does not attack it.
    SetupFen("4k3/3P4/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_EQ(BlackKingInCheck(), 1);
    SetupFen("8/3P4/4k3/8/8/8/8/4K3 b - - 0 1");
    EXPECT_EQ(BlackKingInCheck(), 0);
    SetupFen("4k3/8/8/8/4R3/8/8/4K3 b - - 0 1");
    MOVE list[CHECK_LIST_SIZE];
    int checkers = 0;
    ASSERT_EQ(BlackKingInCheckInfo(list, &checkers), 4);
    EXPECT_EQ(list[0].from, 85);
    EXPECT_EQ(list[3].from, 55);
    EXPECT_EQ(list[3].prom, WROOK);
    EXPECT_EQ(checkers, 1);
}

TEST(SquareExistsInAttack, ScansTheFirstEntries) {
    MOVE list[3] = {MakeMoveRecord(BROOK, 35, 25), MakeMoveRecord(BROOK, 45, 25),
                    MakeMoveRecord(BROOK, 55, 25)};
    EXPECT_EQ(SquareExistsInAttack(45, list, 3), 1);
    EXPECT_EQ(SquareExistsInAttack(55, list, 2), 0);
    EXPECT_EQ(SquareExistsInAttack(35, list, 0), 0);
}

} // namespace
