#include <gtest/gtest.h>

#include <vector>

#include "search/search.h"
#include "tests/support/engine.h"

namespace {

// A small table of its own: buckets of two slots plus the spare entry.
class Table : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        saved_mask_ = MAX_TT;
        MAX_TT = 7;
        table_.assign(MAX_TT + 2, tt_st{});
        TheSearch.Starting_Mv = 0;
    }
    void TearDown() override { MAX_TT = saved_mask_; }
    // Makes `ply` half-moves so that the mate conversions see that ply.
    void AtPly(int ply) {
        const char* shuffle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
        while (mv_stack_p - TheSearch.Starting_Mv < ply) PlayText(shuffle[mv_stack_p % 4]);
    }
    std::vector<tt_st> table_;
    int saved_mask_ = 0;
    static constexpr uint64_t KEY = 0x123456789ABCDEF3ULL; // bucket 3
};

TEST_F(Table, MateScoresAreRelativeToTheStoringNode) {
    const MOVE m = MakeMoveRecord(1, 27, 46);
    AtPly(3);
    Update_TT(table_.data(), 5, 9990, TT_EXACT, KEY, m);
    EXPECT_EQ(TTEntry(table_[3]).value, 9993);
    AtPly(5);
    int v = 0;
    MOVE got{};
    ASSERT_EQ(Check_TT_PV(table_.data(), 5, KEY, &v, &got), 1);
    EXPECT_EQ(v, 9988);
    EXPECT_TRUE(SameMove(got, m));
}

TEST_F(Table, LosingMateAndTheThresholdItself) {
    AtPly(3);
    const struct {
        int stored, in_table;
    } cases[] = {{-9990, -9993}, {9000, 9000}, {-9000, -9000}, {9001, 9004}};
    for (const auto& c : cases) {
        table_.assign(MAX_TT + 2, tt_st{});
        Update_TT(table_.data(), 1, c.stored, TT_EXACT, KEY, MOVE{});
        EXPECT_EQ(TTEntry(table_[3]).value, c.in_table) << c.stored;
    }
    table_.assign(MAX_TT + 2, tt_st{});
    Update_TT(table_.data(), 1, -9990, TT_EXACT, KEY, MOVE{});
    AtPly(5);
    int v = 0;
    MOVE got{};
    ASSERT_EQ(Check_TT(table_.data(), -10000, 10000, 1, KEY, &v, &got), 1);
    EXPECT_EQ(v, -9988);
}

struct BoundCase {
    int bound, value, alpha, beta, answers, answer;
};

TEST_F(Table, FailHardBounds) {
    const BoundCase cases[] = {{TT_UPPER, 30, 50, 100, 1, 50}, {TT_UPPER, 30, 20, 100, 0, 0},
                               {TT_LOWER, 80, 0, 60, 1, 60},   {TT_LOWER, 80, 0, 90, 0, 0},
                               {TT_EXACT, 80, 0, 60, 1, 80},   {0, 80, 0, 60, 0, 0}};
    for (const BoundCase& c : cases) {
        table_.assign(MAX_TT + 2, tt_st{});
        Update_TT(table_.data(), 4, c.value, c.bound, KEY, MOVE{});
        int v = -1;
        MOVE got{};
        EXPECT_EQ(Check_TT(table_.data(), c.alpha, c.beta, 4, KEY, &v, &got), c.answers);
        if (c.answers) {
            EXPECT_EQ(v, c.answer);
        }
    }
}

TEST_F(Table, DepthAndBoundRules) {
    const MOVE m = MakeMoveRecord(WPAWN, 35, 55);
    Update_TT(table_.data(), 3, 40, TT_EXACT, KEY, m);
    int v = -1;
    MOVE got{};
    // Too shallow: no answer, but the move comes out.
    EXPECT_EQ(Check_TT(table_.data(), -100, 100, 4, KEY, &v, &got), 0);
    EXPECT_TRUE(SameMove(got, m));
    EXPECT_EQ(v, -1);
    // The PV probe takes exact scores only.
    table_.assign(MAX_TT + 2, tt_st{});
    Update_TT(table_.data(), 6, 40, TT_LOWER, KEY, m);
    EXPECT_EQ(Check_TT_PV(table_.data(), 4, KEY, &v, &got), 0);
    // A never-written bucket answers nothing and writes nothing.
    MOVE untouched{};
    EXPECT_EQ(Check_TT(table_.data(), -100, 100, 0, KEY ^ 1, &v, &untouched), 0);
    EXPECT_TRUE(IsNoMove(untouched));
}

TEST_F(Table, SlotChoiceAndTheKeptMove) {
    const MOVE m = MakeMoveRecord(1, 27, 46);
    Update_TT(table_.data(), 6, 10, TT_EXACT, KEY, m);
    Update_TT(table_.data(), 4, 20, TT_EXACT, KEY, MOVE{}); // shallower: slot 1, same key
    EXPECT_EQ(TTEntry(table_[3]).depth, 6);
    EXPECT_EQ(TTEntry(table_[4]).depth, 4);
    Update_TT(table_.data(), 6, 30, TT_UPPER, KEY, MOVE{}); // as deep: slot 0, move kept
    EXPECT_EQ(TTEntry(table_[3]).value, 30);
    EXPECT_TRUE(SameMove(TTEntry(table_[3]).best_move, m));
    // The last bucket's second slot is the spare entry.
    Update_TT(table_.data(), 9, 1, TT_EXACT, KEY | 7, m);
    Update_TT(table_.data(), 2, 2, TT_EXACT, KEY | 7, m);
    EXPECT_EQ(TTEntry(table_[8]).value, 2);
}

// Two threads writing one slot at once can leave the data of one write beside the
// key word of the other: such a slot answers nothing, not even its move.
TEST_F(Table, TornSlotIsNoHit) {
    const MOVE m = MakeMoveRecord(1, 27, 46);
    Update_TT(table_.data(), 6, 10, TT_EXACT, KEY, m);
    const uint64_t first_data = table_[3].data;
    Update_TT(table_.data(), 7, -20, TT_LOWER, KEY + 8, MakeMoveRecord(1, 28, 47));
    for (const uint64_t data : {table_[3].data ^ 1, first_data}) {
        tt_st torn = table_[3];
        torn.data = data; // the other write's data under this write's key word
        std::vector<tt_st> table(MAX_TT + 2, tt_st{});
        table[3] = torn;
        int v = 0;
        MOVE got{};
        EXPECT_EQ(Check_TT(table.data(), -100, 100, 0, KEY, &v, &got), 0);
        EXPECT_EQ(Check_TT(table.data(), -100, 100, 0, KEY + 8, &v, &got), 0);
        EXPECT_TRUE(IsNoMove(got));
    }
}

} // namespace
