#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "search/tables_memory.h"
#include "shell/gamemoves.h"
#include "tests/support/engine.h"

namespace {

struct Masks {
    int main, pawn;
};

// Resizes, checks that both ends of each table can be written, and gives the masks.
Masks ResizeAndTouch(int megabytes) {
    ResizeTables(megabytes);
    T_T[0].data = 1;
    T_T[MAX_TT + 1].data = 1;
    Opp_T_T[MAX_TT + 1].data = 1;
    P_T_T[PMAX_TT].pawn_score = 1;
    return {MAX_TT, PMAX_TT};
}

TEST(TablesMemory, ResizeFitsTheBudgetInPowersOfTwo) {
    ResetEngine();
    const Masks tests_own{MAX_TT, PMAX_TT};
    // Three tables take 40 bytes per main entry.
    Masks m = ResizeAndTouch(1); // 26214 entries fit: 2^14
    EXPECT_EQ(m.main, (1 << 14) - 1);
    EXPECT_EQ(m.pawn, (1 << 13) - 1);
    m = ResizeAndTouch(5); // exactly 2^17
    EXPECT_EQ(m.main, (1 << 17) - 1);
    EXPECT_EQ(m.pawn, (1 << 16) - 1);
    ResizeTables(0); // held to 1 MiB, afresh and empty
    EXPECT_EQ(MAX_TT, (1 << 14) - 1);
    EXPECT_EQ(T_T[0].data, 0u);
    EXPECT_EQ(P_T_T[PMAX_TT].pawn_score, 0);
    // Zeroed in the background, the tables may be written once waited for, or
    // once cleared: the zeroing has ended then, and what is written stays (under
    // the race detector, a zeroing that could still overlap fails the test).
    for (bool clear_first : {false, true}) {
        ResizeTables(5, TableZeroing::Background);
        if (clear_first)
            ClearTables();
        else
            WaitForTables();
        T_T[MAX_TT + 1].data = 7;
        P_T_T[PMAX_TT].pawn_score = 7;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(T_T[MAX_TT + 1].data, 7u);
        EXPECT_EQ(P_T_T[PMAX_TT].pawn_score, 7);
    }

    // All three tables together take no more than asked.
    for (int mb : {1, 5, 12, 40}) {
        ResizeTables(mb);
        EXPECT_LE(TablesMegabytes(), mb);
        EXPECT_GT(TablesMegabytes(), mb / 2 - 1);
    }
    EXPECT_LE(TablesMegabytesLimit(), MAX_TABLES_MB);
    EXPECT_GE(TablesMegabytesLimit(), DEFAULT_TABLES_MB);

    // A game move evaluates the position, which writes the pawn table: it waits
    // for the zeroing (a race that the thread checker sees).
    ResizeTables(5, TableZeroing::Background);
    SetupFen("4k3/pppp4/8/8/8/8/PPPP4/4K3 w - - 0 1");
    EXPECT_EQ(SpecialDrawLine(), "");

    ResizeTables(3); // the tests' own size again
    EXPECT_EQ(MAX_TT, tests_own.main);
    EXPECT_EQ(PMAX_TT, tests_own.pawn);
}

TEST(TablesMemory, ClearEmptiesEveryEntry) {
    ResetEngine();
    T_T[MAX_TT + 1].hash_key = 5;
    Opp_T_T[0].data = 3;
    P_T_T[PMAX_TT].pawn_key = 8;
    ClearTables();
    EXPECT_EQ(T_T[MAX_TT + 1].hash_key, 0u);
    EXPECT_EQ(Opp_T_T[0].data, 0u);
    EXPECT_EQ(P_T_T[PMAX_TT].pawn_key, 0u);
}

// Two players in one process: each set of tables keeps what was written to it.
TEST(TablesMemory, SwappedSetsAreApart) {
    ResetEngine();
    ClearTables();
    T_T[5].data = 11;
    P_T_T[3].pawn_key = 12;
    SwapTables();
    EXPECT_EQ(T_T[5].data, 0u);
    EXPECT_EQ(P_T_T[3].pawn_key, 0u);
    Opp_T_T[5].data = 13;
    SwapTables();
    EXPECT_EQ(T_T[5].data, 11u);
    EXPECT_EQ(P_T_T[3].pawn_key, 12u);
    EXPECT_EQ(Opp_T_T[5].data, 0u);
    SwapTables();
    EXPECT_EQ(Opp_T_T[5].data, 13u);
    SwapTables();
    ClearTables();
}

} // namespace
