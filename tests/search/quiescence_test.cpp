#include <gtest/gtest.h>

#include "eval/eval.h"
#include "search/search.h"
#include "search/style.h"
#include "search/tables_memory.h"
#include "tests/eval/eval_helpers.h"
#include "tests/support/engine.h"

namespace {

int Eval() {
    int out = 0;
    return StaticEval(&out);
}

class Quiet : public ::testing::Test {
  protected:
    void Root(const std::string& fen) {
        SetupFen(fen);
        TheSearch.Starting_Mv = mv_stack_p;
    }
};

TEST_F(Quiet, DeadDrawIsZeroWhateverTheWindow) {
    Root("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(Quiescence(50, 100, WHITE), 0);
    EXPECT_EQ(Quiescence(-100, -50, BLACK), 0);
}

TEST_F(Quiet, StandPatAtBetaReturnsBeta) {
    Root("4k3/8/8/8/8/8/8/3QK3 w - - 0 1");
    EXPECT_EQ(Quiescence(-10000, 100, WHITE), 100);
}

TEST_F(Quiet, NoCapturesReturnsStandPatEvenBelowAlpha) {
    Root("4k3/pppp4/8/8/8/8/PPPP4/3RK3 w - - 0 1");
    const int stand = Eval();
    // Alpha above stand pat but within the big delta: nothing to capture.
    EXPECT_EQ(Quiescence(stand + 50, stand + 5000, WHITE), stand);
}

TEST_F(Quiet, BigDeltaReturnsAlpha) {
    Root("4k3/pppp4/8/8/8/8/PPPP4/3RK3 w - - 0 1");
    const int stand = Eval();
    EXPECT_EQ(Quiescence(stand + 1021, stand + 5000, WHITE), stand + 1021);
}

// Standing pat: the side to move's evaluation with the style's tempo for having
// the move, less a point per ply.
TEST_F(Quiet, StandPatLosesAPointPerPlyAndTakesTheTempo) {
    for (int tempo : {0, STRONG_STYLE.tempo}) {
        SCOPED_TRACE(tempo);
        Root("4k3/pppp4/8/8/8/8/PPPP4/3RK3 w - - 0 1");
        TheSearch.limits.style.tempo = tempo;
        TheSearch.Starting_Mv = mv_stack_p - 1; // one ply below the root
        int s = Eval();
        EXPECT_EQ(Quiescence(-10000, 10000, WHITE), s + tempo - 1);
        s = Eval(); // the capture generation above refreshed the mobility terms
        EXPECT_EQ(Quiescence(-10000, 10000, BLACK), -s + tempo - 1);
    }
    TheSearch.limits.style = CLASSIC_STYLE;
}

// The ply term counts against whichever side is to move, so a position and its
// colour mirror score alike, at the root and below it, with or without captures.
TEST_F(Quiet, MirrorScoresAlike) {
    const char* fens[] = {
        "4k3/pppp4/8/8/8/8/PPPP4/3RK3 w - - 0 1", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1",
        "6k1/5ppp/8/3r4/2N1P3/8/5PPP/6K1 w - - 0 1", "8/5k2/3n4/2r1p3/3P1B2/2R2K2/8/8 b - - 0 1"};
    for (const char* fen : fens) {
        for (int below_root : {0, 1, 2}) {
            auto score = [&](const std::string& position) {
                Root(position);
                TheSearch.Starting_Mv = mv_stack_p - below_root;
                return Quiescence(-10000, 10000, side);
            };
            EXPECT_EQ(score(fen), score(FlipFen(fen))) << fen << " ply " << below_root;
        }
    }
}

TEST_F(Quiet, BeyondTheDepthLimitOnlyStandsPat) {
    Root("4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1");
    TheSearch.Starting_Mv = mv_stack_p - 49;
    const int s = Eval() - 49;
    EXPECT_EQ(Quiescence(-10000, 10000, WHITE), s); // exd5 is not looked at
}

TEST_F(Quiet, CapturesAreResolved) {
    Root("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    const int stand = Eval();
    EXPECT_GT(Quiescence(-10000, 10000, WHITE), stand + 800); // exd5 wins the queen
}

// Quiescence never answers with a bare evaluation because of the clock: in a
// danger extension long past the time it resolves the captures as ever; a search
// that must end unwinds at once, marked as cut short, so that every caller throws
// its answer away.
TEST_F(Quiet, TheClockNeverCutsQuiescenceToAStandPat) {
    Root("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    const int resolved = Quiescence(-10000, 10000, WHITE);
    SearchState saved = TheSearch;
    TheSearch.timed = true;
    TheSearch.limits.hard_limit_ms = 0;
    TheSearch.stop_time = TheSearch.hard_stop_time = GetMillisecs() - 5000;
    TheSearch.TimeIsUp = 1;
    TheSearch.danger = 1;
    TheSearch.cut_short = false;
    TheSignals.stop = false;
    Phase = SearchPhase::Iterating;
    TheSearch.g_nodes = 1023;
    EXPECT_EQ(Quiescence(-10000, 10000, WHITE), resolved);
    EXPECT_FALSE(TheSearch.cut_short);
    // Without the danger extension, or with a stop, the iteration is over.
    TheSearch.danger = 0;
    EXPECT_EQ(Quiescence(-300, 300, WHITE), -300);
    EXPECT_TRUE(TheSearch.cut_short);
    TheSearch.danger = 1;
    TheSearch.cut_short = false;
    TheSignals.stop = true;
    EXPECT_EQ(Quiescence(-300, 300, WHITE), -300);
    EXPECT_TRUE(TheSearch.cut_short);
    // Outside a root search nothing of that is looked at.
    Phase = SearchPhase::Idle;
    EXPECT_EQ(Quiescence(-10000, 10000, WHITE), resolved);
    TheSignals.stop = false;
    TheSearch = saved;
}

// With the table in quiescence, a node of a search leaves its fail-hard result in
// the table of its side (the root side's is the first): the same node again ends
// on it at once, and a window it does not decide searches on. Outside a search,
// or in a style without it, the table is not touched.
TEST_F(Quiet, QuiescenceTableReadsAndStores) {
    Root("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    const int resolved = Quiescence(-10000, 10000, WHITE);
    const SearchState saved = TheSearch;
    const uint64_t key = move_stack[mv_stack_p].hash_key;
    TheSearch.TimeIsUp = 0;
    TheSearch.cut_short = false;
    TheSearch.root_stm = BLACK; // White's table is the second
    auto stored = [&](tt_st* table, int* v) {
        MOVE m{};
        return Check_TT(table, -10000, 10000, 0, key, v, &m) == 1;
    };
    for (bool with_table : {false, true}) {
        SCOPED_TRACE(with_table);
        TheSearch.limits.style.quiescence_table = with_table;
        ClearTables();
        Phase = SearchPhase::Iterating;
        EXPECT_EQ(Quiescence(-10000, 10000, WHITE), resolved);
        int v = 0;
        EXPECT_FALSE(stored(T_T, &v));
        EXPECT_EQ(stored(Opp_T_T, &v), with_table);
        if (with_table) {
            EXPECT_EQ(v, resolved);
            TheSearch.g_nodes = 0;
            EXPECT_EQ(Quiescence(-10000, 10000, WHITE), resolved);
            EXPECT_EQ(TheSearch.g_nodes, 1u);
            // An upper bound decides a window at or above it, and only that.
            Update_TT(Opp_T_T, 0, resolved - 50, TT_UPPER, key, MOVE{});
            EXPECT_EQ(Quiescence(resolved - 40, resolved + 100, WHITE), resolved - 40);
            EXPECT_EQ(Quiescence(resolved - 60, resolved + 100, WHITE), resolved);
        }
        Phase = SearchPhase::Idle;
        ClearTables();
        EXPECT_EQ(Quiescence(-10000, 10000, WHITE), resolved);
        EXPECT_FALSE(stored(Opp_T_T, &v));
    }
    TheSearch = saved;
}

TEST_F(Quiet, NegalightDepthZeroIsQuiescence) {
    Root("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    EXPECT_EQ(Negalight(0, -300, 300, WHITE), Quiescence(-300, 300, WHITE));
}

TEST_F(Quiet, NegalightMateAndStalemate) {
    Root("k7/1Q6/1K6/8/8/8/8/8 b - - 0 1"); // mated
    EXPECT_EQ(Negalight(1, -10000, 10000, BLACK), -10000);
    Root("k7/8/1Q6/8/8/8/8/7K b - - 0 1"); // stalemate
    EXPECT_EQ(Negalight(1, -10000, 10000, BLACK), 0);
}

TEST_F(Quiet, PlayAndSortMovesBringsTheBestToTheFront) {
    Root("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    MOVE list[4] = {MakeMoveRecord(1, 25, 26), MakeMoveRecord(WPAWN, 55, 65),
                    MakeMoveRecord(WPAWN, 55, 64), MakeMoveRecord(0, 25, 35, -126)};
    const int best = PlayAndSortMoves(list, 4, BLACK, 1, 1);
    EXPECT_EQ(list[0].to, 64); // the capture of the queen
    EXPECT_EQ(list[2].to, 26); // swapped into its place
    EXPECT_GT(best, 0);        // a pawn up instead of a queen down
    // An excluded move scores -10000: sorted from the front to the back.
    MOVE with_excluded[3] = {MakeMoveRecord(0, 25, 35, -126), MakeMoveRecord(1, 25, 26),
                             MakeMoveRecord(WPAWN, 55, 64)};
    PlayAndSortMoves(with_excluded, 3, BLACK, 1, 3);
    EXPECT_EQ(with_excluded[0].to, 64);
    EXPECT_EQ(with_excluded[1].to, 26);
    EXPECT_EQ(with_excluded[2].prom, 0);
    EXPECT_EQ(with_excluded[2].to, 35);
}

} // namespace

namespace {

TEST_F(Quiet, CaptureDeltaSkipsHopelessCaptures) {
    Root("4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1");
    const int stand = Eval();
    // exd5 gains a pawn: with 100 + 200 it cannot reach alpha = P + 301.
    TheSearch.g_nodes = 0;
    EXPECT_EQ(Quiescence(stand + 301, stand + 900, WHITE), stand + 301);
    EXPECT_EQ(TheSearch.g_nodes, 1u);
    TheSearch.g_nodes = 0;
    Quiescence(stand + 299, stand + 900, WHITE);
    EXPECT_EQ(TheSearch.g_nodes, 2u);
}

} // namespace
