#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "movegen/movegen.h"
#include "search/search.h"
#include "search/style.h"
#include "search/tables_memory.h"
#include "tests/support/engine.h"

namespace {

class Node : public ::testing::Test {
  protected:
    void Root(const std::string& fen) {
        SetupFen(fen);
        TheSearch.Starting_Mv = mv_stack_p;
        TheSearch.g_nodes = 0;
        TheSearch.TimeIsUp = 0;
        TheSearch.danger = 0;
        TheSearch.limits = SearchLimits{};
        TheSearch.limits.allotment_ms = 60000;
        InitTime();
    }
    int Search(int depth, int alpha, int beta, int pv_node, int allow_null = 1) {
        list_count_ = 0;
        best_ = -2;
        const NodeSpec node{.depth = depth,
                            .alpha = alpha,
                            .beta = beta,
                            .ply = 2,
                            .stm = side,
                            .pv_node = pv_node != 0,
                            .allow_null = allow_null != 0,
                            .list = list_};
        return NegaScout(node, &pv_, &best_);
    }
    LINE pv_;
    MOVE list_[MOVE_LIST_SIZE];
    int list_count_ = 0;
    int best_ = -2;
};

TEST_F(Node, DepthZeroIsQuiescenceAndCountsNoNode) {
    Root("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    const int q = Quiescence(-300, 300, WHITE);
    const uint64_t quiescence_nodes = TheSearch.g_nodes;
    TheSearch.g_nodes = 0;
    EXPECT_EQ(Search(0, -300, 300, 0), q);
    EXPECT_EQ(TheSearch.g_nodes, quiescence_nodes); // no node of its own
    EXPECT_EQ(best_, -1);
}

TEST_F(Node, BareKingsStoreAnExactDraw) {
    Root("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(Search(3, -100, 100, 0), 0);
    int v = 99;
    MOVE m{};
    // Ply 2 uses the second table.
    EXPECT_EQ(Check_TT_PV(Opp_T_T, 3, move_stack[mv_stack_p].hash_key, &v, &m), 1);
    EXPECT_EQ(v, 0);
}

TEST_F(Node, MateAndStalemateWithoutLegalMoves) {
    const struct {
        const char* fen;
        bool in_check;
        int score;
    } cases[] = {
        {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", true, -10000}, // mated at move-stack depth 0
        {"k7/8/1Q6/8/8/8/8/7K b - - 0 1", false, 0},      // stalemate
    };
    for (const auto& c : cases) {
        Root(c.fen);
        int best = -2;
        LINE pv;
        MOVE list[MOVE_LIST_SIZE];
        const NodeSpec node{.depth = 2,
                            .alpha = -10000,
                            .beta = 10000,
                            .ply = 2,
                            .stm = BLACK,
                            .pv_node = true,
                            .allow_null = true,
                            .in_check = c.in_check,
                            .list = list};
        EXPECT_EQ(NegaScout(node, &pv, &best), c.score) << c.fen;
    }
}

// The first move below a node keeps the node's kind. A stored upper bound for the
// position after the one move (a check, so that the child has no null move of its
// own) answers a null-window child at once: the null-window node is decided in two
// nodes. Below a full-window node the first child is on the principal variation,
// takes exact scores only, and is searched.
TEST_F(Node, FirstChildInheritsThePvFlag) {
    Root("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4");
    std::memset(T_T, 0, (static_cast<std::size_t>(MAX_TT) + 2) * sizeof(tt_st));
    std::memset(Opp_T_T, 0, (static_cast<std::size_t>(MAX_TT) + 2) * sizeof(tt_st));
    const MOVE sacrifice = PlayText("c4f7");
    const uint64_t child_key = move_stack[mv_stack_p].hash_key;
    TakeBack();
    // The child stands at ply 3, which uses the first table. The bound claims far
    // more than the bishop sacrifice is worth.
    Update_TT(T_T, 20, -500, TT_UPPER, child_key, MOVE{});
    auto search = [&](int alpha, int beta, bool pv_node) {
        MOVE list[MOVE_LIST_SIZE] = {sacrifice};
        int best = -2;
        TheSearch.g_nodes = 0;
        const int v = NegaScout(NodeSpec{.depth = 4,
                                         .alpha = alpha,
                                         .beta = beta,
                                         .ply = 2,
                                         .stm = WHITE,
                                         .pv_node = pv_node,
                                         .list = list,
                                         .count = 1},
                                &pv_, &best);
        return std::pair{v, TheSearch.g_nodes};
    };
    const auto [null_window, null_nodes] = search(100, 101, false);
    EXPECT_EQ(null_window, 101);
    EXPECT_EQ(null_nodes, 2u);
    const auto [full_window, full_nodes] = search(100, 300, true);
    EXPECT_EQ(full_window, 100);
    EXPECT_GT(full_nodes, 10u);
}

TEST_F(Node, PruningMarginsByDepth) {
    // Reverse futility: depth 1 needs E - 240 >= beta, depth 3 E - 600 >= beta, never at 4.
    EXPECT_TRUE(ReverseFutilityPruning(1, 340, 100));
    EXPECT_FALSE(ReverseFutilityPruning(1, 339, 100));
    EXPECT_TRUE(ReverseFutilityPruning(3, 700, 100));
    EXPECT_FALSE(ReverseFutilityPruning(4, 10000, 100));
    // Futility: at new depth 0 when E < n; at depth 3 when E + 600 < n; never deeper.
    EXPECT_TRUE(FutilityPruning(0, 99, 100));
    EXPECT_FALSE(FutilityPruning(0, 100, 100));
    EXPECT_TRUE(FutilityPruning(3, -501, 100));
    EXPECT_FALSE(FutilityPruning(4, -10000, 100));
}

// In the Strong style a table bound too shallow to end the node, but beyond the
// evaluation on its own side, stands in for the evaluation: a lower bound far
// above beta ends the node by reverse futility at that bound, in one node; an
// upper bound far below beta keeps reverse futility from ending it on the
// evaluation. Without the switch the node goes by the evaluation.
TEST_F(Node, TableBoundSharpensTheEvaluation) {
    struct Case {
        int bound, value, beta;
    };
    for (const Case c : {Case{TT_LOWER, 900, 101}, Case{TT_UPPER, -900, -800}}) {
        for (const bool sharpens : {false, true}) {
            SCOPED_TRACE(c.bound * 10 + sharpens);
            Root("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4");
            ClearTables();
            SearchStyle style = STRONG_STYLE;
            style.table_sharpens_eval = sharpens;
            TheSearch.limits.style = style;
            // The node stands at ply 2, which uses the second table.
            Update_TT(Opp_T_T, 1, c.value, c.bound, move_stack[mv_stack_p].hash_key, MOVE{});
            const int v = Search(3, c.beta - 1, c.beta, 0);
            // The evaluation is near 0: above beta in the second case, below in the first.
            const bool at_once = (c.bound == TT_LOWER) == sharpens;
            EXPECT_EQ(TheSearch.g_nodes == 1, at_once);
            if (c.bound == TT_LOWER)
                EXPECT_EQ(v, sharpens ? c.value : c.beta - 1);
            else
                EXPECT_GE(v, c.beta);
        }
    }
}

TEST_F(Node, TimeUpReturnsAfterTheMoveInHandAndStoresNothing) {
    Root("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    TheSearch.limits.allotment_ms = 0;
    InitTime();
    const tt_st before = T_T[static_cast<uint32_t>(move_stack[mv_stack_p].hash_key) & MAX_TT];
    int best = -2;
    LINE pv;
    MOVE list[MOVE_LIST_SIZE];
    NegaScout(NodeSpec{.depth = 4,
                       .alpha = -10000,
                       .beta = 10000,
                       .ply = 1 + 2,
                       .stm = WHITE,
                       .pv_node = true,
                       .allow_null = true,
                       .list = list},
              &pv, &best);
    EXPECT_EQ(TheSearch.TimeIsUp, 1);
    const tt_st after = T_T[static_cast<uint32_t>(move_stack[mv_stack_p].hash_key) & MAX_TT];
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

// A node that leaves a move out (the singular test's search of the other moves)
// neither ends on its table entry nor writes it, never answers with that move,
// and with no other move returns its alpha: the left-out move still stands.
TEST_F(Node, LeftOutMoveAndTheTable) {
    auto without = [&](MOVE excluded, int alpha, int beta) {
        best_ = -2;
        return NegaScout(NodeSpec{.depth = 3,
                                  .alpha = alpha,
                                  .beta = beta,
                                  .ply = 2,
                                  .stm = side,
                                  .list = list_,
                                  .excluded = excluded},
                         &pv_, &best_);
    };
    auto bucket = [] {
        const std::size_t at = static_cast<uint32_t>(move_stack[mv_stack_p].hash_key) & MAX_TT;
        return std::make_pair(Opp_T_T[at], Opp_T_T[at + 1]); // ply 2: the second table
    };
    Root("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    const MOVE exd5 = PlayText("e4d5");
    TakeBack();
    Update_TT(Opp_T_T, 9, 123, TT_EXACT, move_stack[mv_stack_p].hash_key, exd5);
    const auto before = bucket();
    const int v = without(exd5, -10000, 10000);
    EXPECT_NE(v, 123);
    EXPECT_LT(v, -500); // the queen stays
    ASSERT_GE(best_, 0);
    EXPECT_FALSE(list_[best_].from == exd5.from && list_[best_].to == exd5.to);
    const auto after = bucket();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);

    Root("7k/8/8/8/8/8/6q1/7K w - - 0 1"); // Kxg2 is the only move
    const MOVE kxg2 = PlayText("h1g2");
    TakeBack();
    EXPECT_EQ(without(kxg2, -300, -299), -300);
    EXPECT_EQ(best_, -1);
}

// The Strong style tries a capture that loses material in the exchange after
// the quiet moves, and a winning one first; the classic style orders by the victim
// order. A node where every move fails low picks them all, in that order.
TEST_F(Node, LosingCapturesAfterTheQuietMoves) {
    for (bool strong : {false, true}) {
        SCOPED_TRACE(strong);
        Root("4k3/8/2p5/3p3n/8/8/8/3QK3 w - - 0 1"); // Qxh5 wins, Qxd5 loses the queen
        const MOVE qxh5 = PlayText("d1h5");
        TakeBack();
        const MOVE qxd5 = PlayText("d1d5");
        TakeBack();
        ClearTables();
        if (strong) TheSearch.limits.style = STRONG_STYLE;
        std::fill(std::begin(list_), std::end(list_), MOVE{}); // the moves end at the first null
        Search(1, 5000, 5001, 0);
        int wins = -1, loses = -1, last_quiet = -1;
        for (int i = 0; i < MOVE_LIST_SIZE && !IsNoMove(list_[i]); ++i) {
            const MOVE m = list_[i];
            if (m.from == qxh5.from && m.to == qxh5.to)
                wins = i;
            else if (m.from == qxd5.from && m.to == qxd5.to)
                loses = i;
            else
                last_quiet = i;
        }
        EXPECT_EQ(wins, 0);
        if (strong)
            EXPECT_GT(loses, last_quiet);
        else
            EXPECT_EQ(loses, 1);
    }
}

// The Strong style's quiet memory: a cut-off rewards its move and makes it the
// counter of the opponent's last move, the quiet moves tried before it lose,
// both saturate within the bound, and a move of the side's own (the null move
// leaves one last) has no counter. The memory outlives set-ups and searches.
TEST_F(Node, StrongQuietMemoryLearnsFromCutoffs) {
    Root("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    const MOVE e4 = PlayText("e2e4");
    const MOVE nc6 = PlayText("b8c6");
    TakeBack();
    const MOVE a6 = PlayText("a7a6");
    TakeBack();
    ResetHistory();
    for (int i = 0; i < 200; ++i) RewardQuietCutoff(BLACK, nc6, &a6, 1, 10, e4);
    EXPECT_GT(QuietHistoryOf(BLACK, nc6), QUIET_HISTORY_MAX / 2);
    EXPECT_LE(QuietHistoryOf(BLACK, nc6), QUIET_HISTORY_MAX);
    EXPECT_LT(QuietHistoryOf(BLACK, a6), -QUIET_HISTORY_MAX / 2);
    EXPECT_GE(QuietHistoryOf(BLACK, a6), -QUIET_HISTORY_MAX);
    EXPECT_TRUE(SameMove(CounterMoveTo(BLACK, e4), nc6));
    EXPECT_TRUE(IsNoMove(CounterMoveTo(WHITE, e4)));
    // It lasts the game: a new set-up of the same line keeps it, each search
    // halves it, and only a reset empties it.
    const int learnt = QuietHistoryOf(BLACK, nc6);
    TakeBack();
    Root("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    PlayText("e2e4");
    EXPECT_EQ(QuietHistoryOf(BLACK, nc6), learnt);
    EXPECT_TRUE(SameMove(CounterMoveTo(BLACK, e4), nc6));
    AgeQuietHistory();
    EXPECT_EQ(QuietHistoryOf(BLACK, nc6), learnt / 2);
    ResetHistory();
    EXPECT_EQ(QuietHistoryOf(BLACK, nc6), 0);
    EXPECT_TRUE(IsNoMove(CounterMoveTo(BLACK, e4)));
}

} // namespace
