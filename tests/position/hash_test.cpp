#include <gtest/gtest.h>

#include <random>

#include "movegen/movegen.h"
#include "position/position.h"
#include "tests/support/engine.h"

namespace {

// Outputs number 1 and number `n` of the generator after seeding it.
struct Draws {
    unsigned first, nth;
};
Draws DrawsAfterSeed(unsigned seed, int n) {
    InitRand32_MT(seed);
    Draws d{GetRandom32_MT(), 0};
    for (int i = 2; i < n; ++i) GetRandom32_MT();
    d.nth = GetRandom32_MT();
    return d;
}

// The published answers of MT19937 (Matsumoto and Nishimura's mt19937ar, and the
// C++ standard's own check of std::mt19937) for the default seed 5489.
TEST(Random, GivesTheKnownAnswersOfMT19937) {
    const Draws d = DrawsAfterSeed(5489, 10000);
    EXPECT_EQ(d.first, 3499211612u);
    EXPECT_EQ(d.nth, 4123659995u);
}

// The engine's own seed. The values come from an independent MT19937 written from
// the reference algorithm, which gives the answers above for seed 5489.
TEST(Random, GivesTheStandardDrawsForTheKeySeed) {
    const Draws d = DrawsAfterSeed(3571, 10000);
    EXPECT_EQ(d.first, 3715392436u);
    EXPECT_EQ(d.nth, 1387929318u);
}

TEST(Random, KeyTablesAreDrawnInOrderLowHalfFirst) {
    ResetEngine();
    // Draws 1 (low half) and 2 (high half) of seed 3571, then 3 and 4, and the
    // last pair of the 18 * 99 + 64 keys.
    EXPECT_EQ(hash_board[0][0], (uint64_t{2206322295u} << 32) | 3715392436u);
    EXPECT_EQ(hash_board[0][1], 18324105140065419266u);
    EXPECT_EQ(hash_ep[63], 2459431761411960892u);
}

TEST(Keys, SetupEntryHoldsTheSetupPosition) {
    SetupFen("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
    EXPECT_EQ(PositionInconsistency(), "");
    ResetEngine();
    EXPECT_EQ(move_stack[0].material, 0);
    EXPECT_EQ(PositionInconsistency(), "");
}

TEST(Keys, DoubleStepWithoutEnemyPawnAddsNoEnPassantTerm) {
    ResetEngine();
    PlayText("e2e4");
    EXPECT_EQ(EnPassantSq, 0);
    const uint64_t after_e4 = move_stack[mv_stack_p].hash_key;
    // The same placement set up from FEN (its e3 field is ignored) has the same key.
    SetupFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    EXPECT_EQ(move_stack[0].hash_key, after_e4);
}

struct RepetitionCase {
    const char* fen; // null: the starting position
    const char* moves;
    int draw;
    int repetitions;
};

class Repetition : public ::testing::TestWithParam<RepetitionCase> {};

TEST_P(Repetition, CheckForDrawAndHashRepetitions) {
    const RepetitionCase& c = GetParam();
    if (c.fen)
        SetupFen(c.fen);
    else
        ResetEngine();
    PlayLine(c.moves);
    EXPECT_EQ(CheckForDraw(), c.draw);
    EXPECT_EQ(HashRepetitions(), c.repetitions);
}

// The position right after a capture, and the set-up position, count as earlier
// positions like any other (they used to be passed over); HashRepetitions counts
// the earlier occurrences, so the third occurrence gives 2.
INSTANTIATE_TEST_SUITE_P(
    Lines, Repetition,
    ::testing::Values(
        RepetitionCase{nullptr, "g1f3 g8f6 f3g1 f6g8 g1f3", 1, 1},
        RepetitionCase{nullptr, "e2e4 e7e5 g1f3 b8c6 f3g1 c6b8 g1f3", 1, 1},
        RepetitionCase{nullptr, "e2e4 d7d5 e4d5 g8f6 b1c3 f6g8 c3b1", 1, 1},
        RepetitionCase{nullptr, "g1f3 g8f6 f3g1 f6g8", 1, 1},
        // A set-up with Black to move; with no right to lose, the king's trip
        // comes back to the same position, and to another one when it ends a right.
        RepetitionCase{"4k3/8/8/8/8/8/8/4K2R b - - 7 30", "e8d8 e1d1 d8e8 d1e1", 1, 1},
        RepetitionCase{"4k3/8/8/8/8/8/8/4K2R b K - 7 30", "e8d8 e1d1 d8e8 d1e1", 0, 0},
        RepetitionCase{nullptr, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8", 1, 2},
        RepetitionCase{nullptr, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3", 1, 2}));

} // namespace

namespace {

// MoveMayRepeat never rules out a repetition that CheckForDraw finds: while
// knights shuffle out and back, every quiet move of either side is tried.
TEST(Repeat, MoveMayRepeatCoversEveryRepetition) {
    SetupFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    PlayLine("g1f3 g8f6 f3g1 f6g8 g1f3");
    int repeats = 0, ruled_out = 0;
    for (int ply = 0; ply < 2; ++ply) {
        MOVE list[MOVE_LIST_SIZE];
        const int count = side == WHITE ? FindAllWhiteMoves(list, -1) : FindAllBlackMoves(list, -1);
        for (int i = 0; i < count; ++i) {
            if (board[list[i].to]->type != EMPTY) continue;
            const int may = MoveMayRepeat(list[i]);
            PushStatus();
            MakeMove(&list[i]);
            const int draw = CheckForDraw();
            RetractLastMove();
            PopStatus();
            EXPECT_TRUE(may || !draw) << i;
            repeats += draw;
            ruled_out += !may;
        }
        if (ply == 0) PlayText("g8f6");
    }
    EXPECT_EQ(repeats, 2); // g8f6, then f3g1
    EXPECT_GT(ruled_out, 20);
}

} // namespace
