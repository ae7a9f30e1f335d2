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

// The Strong style's buckets: four slots of their own, aligned, so that four
// positions of one bucket all stay; a full bucket gives up the shallowest entry of
// this search, and any entry of an older search before that.
class AgedTable : public Table {
  protected:
    void SetUp() override {
        Table::SetUp();
        TheSearch.limits.style.aged_table_buckets = true;
        NewTableSearch();
    }
    void TearDown() override {
        TheSearch.limits.style.aged_table_buckets = false;
        Table::TearDown();
    }
    static constexpr uint64_t BUCKET = 0x0F0F0F0F0F0F0F04ULL; // slots 4..7
    int Depth(uint64_t key) {
        int bound = 0, depth = -1, value = 0;
        return Entry_TT(table_.data(), key, &bound, &depth, &value) ? depth : -1;
    }
};

TEST_F(AgedTable, FullBucketsGiveUpTheOldestThenTheShallowest) {
    const int depths[4] = {5, 3, 7, 6};
    for (int i = 0; i < 4; ++i)
        Update_TT(table_.data(), depths[i], i, TT_EXACT, BUCKET + 8 * i, MOVE{});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Depth(BUCKET + 8 * i), depths[i]) << i;
    for (int s = 0; s < 4; ++s) EXPECT_EQ(table_[s].data, 0u) << "the other bucket is untouched";
    Update_TT(table_.data(), 4, 0, TT_EXACT, BUCKET + 32, MOVE{});
    EXPECT_EQ(Depth(BUCKET + 8), -1); // depth 3 went
    EXPECT_EQ(Depth(BUCKET + 32), 4);
    // Next search: the deep entries of the last one go before this search's.
    NewTableSearch();
    Update_TT(table_.data(), 1, 0, TT_EXACT, BUCKET + 40, MOVE{});
    Update_TT(table_.data(), 1, 0, TT_EXACT, BUCKET + 48, MOVE{});
    EXPECT_EQ(Depth(BUCKET + 32), -1);
    EXPECT_EQ(Depth(BUCKET), -1);
    EXPECT_EQ(Depth(BUCKET + 16), 7);
    EXPECT_EQ(Depth(BUCKET + 40), 1);
    EXPECT_EQ(Depth(BUCKET + 48), 1);
}

TEST_F(AgedTable, APositionKeepsOneSlotAndItsOwnMove) {
    const MOVE m = MakeMoveRecord(1, 27, 46, 99);
    Update_TT(table_.data(), 8, 10, TT_LOWER, BUCKET, m);
    // Much shallower and not exact: the deep entry of this search stays.
    Update_TT(table_.data(), 2, 20, TT_UPPER, BUCKET, MOVE{});
    EXPECT_EQ(Depth(BUCKET), 8);
    // Near enough: the same slot takes it, with the move it had.
    Update_TT(table_.data(), 6, 30, TT_UPPER, BUCKET, MOVE{});
    int v = 0;
    MOVE got{};
    EXPECT_EQ(Check_TT(table_.data(), 40, 100, 6, BUCKET, &v, &got), 1);
    EXPECT_EQ(v, 40);
    EXPECT_TRUE(SameMove(got, m));
    EXPECT_EQ(got.score, 0); // the byte that dates the entry stays inside
    int held = 0;
    for (int s = 4; s < 8; ++s) held += table_[s].data != 0;
    EXPECT_EQ(held, 1);
    // Another position stored without a move takes no move from the bucket.
    Update_TT(table_.data(), 3, 0, TT_EXACT, BUCKET + 8, MOVE{});
    got = MOVE{};
    EXPECT_EQ(Check_TT(table_.data(), -100, 100, 0, BUCKET + 8, &v, &got), 1);
    EXPECT_TRUE(IsNoMove(got));
}

} // namespace
