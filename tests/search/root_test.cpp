#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "search/root.h"
#include "search/search.h"
#include "search/tables_memory.h"
#include "tests/search/mate_set.h"
#include "tests/support/engine.h"
#include "textio/notation.h"

namespace {

// Records what the root driver reports.
struct Recorder : SearchReporter {
    std::vector<IterationReport> iterations;
    std::vector<LINE> lines;
    int starts = 0;
    void Start(int) override { ++starts; }
    void Iteration(const IterationReport& r) override {
        iterations.push_back(r);
        lines.push_back(*r.pv);
    }
};

class Root : public ::testing::Test {
  protected:
    // The root driver for the side to move with a generous clock, reporting to
    // reporter_, no deeper than depth_ (0: no cap).
    SearchResult Search(SearchLimits limits = Generous()) {
        limits.reporter = reporter_;
        limits.LimitDepth(depth_);
        return GetBestMove(side, limits);
    }
    static SearchLimits Generous() {
        SearchLimits limits;
        limits.allotment_ms = 60000;
        return limits;
    }
    // No clock, so that a loaded machine cannot change the result: the search
    // ends itself once the mate is final, or at the depth that a mate in k needs
    // with room to spare.
    static SearchLimits MateLimits(int k) {
        SearchLimits limits;
        limits.infinite = true;
        limits.depth = 2 * k + 5;
        return limits;
    }
    Recorder recorder_;
    SearchReporter* reporter_ = &recorder_;
    int depth_ = 0;
};

class Mates : public Root, public ::testing::WithParamInterface<MateCase> {};

TEST_P(Mates, FoundWithTheExactScore) {
    SetupFen(GetParam().fen);
    const SearchResult r = Search(MateLimits(GetParam().k));
    ASSERT_EQ(r.end, SearchEnd::Move);
    EXPECT_EQ(r.score, 10000 - (2 * GetParam().k - 1));
    EXPECT_EQ(TheSearch.ngmax, r.score);
    ASSERT_FALSE(recorder_.iterations.empty());
    EXPECT_EQ(recorder_.iterations.back().score, r.score);
    EXPECT_TRUE(SameMove(recorder_.lines.back().moves[0], r.move));
}

INSTANTIATE_TEST_SUITE_P(BothColours, Mates,
                         ::testing::Values(MateCase{"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 1},
                                           MateCase{"k7/8/8/2K5/8/8/8/7R w - - 0 1", 2},
                                           MateCase{"7k/8/8/4K3/8/8/8/R7 w - - 0 1", 3},
                                           MateCase{"3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", 1},
                                           MateCase{"7r/8/8/8/2k5/8/8/K7 b - - 0 1", 2},
                                           MateCase{"r7/8/8/8/4k3/8/8/7K b - - 0 1", 3}));

// The mate set searched one position after another, as a game or the bench
// would, with the tables never cleared: a longer mate left in the tables by an
// earlier search must not stand in for the shortest one.
TEST_F(Root, MateSetInOneRunAtExactLengths) {
    for (const MateCase& c : MateSet) {
        SetupFen(c.fen);
        const SearchResult r = Search(MateLimits(c.k));
        EXPECT_EQ(r.score, 10000 - (2 * c.k - 1)) << c.fen;
    }
}

// The strong style prunes and reduces far more, with windows at the root and
// mate-distance bounds, and still finds every mate of the set at its length, on
// one thread and with a helper searching in the same style.
TEST_F(Root, StrongStyleFindsTheMateSetAtExactLengths) {
    for (int threads : {1, 2}) {
        for (const MateCase& c : MateSet) {
            SetupFen(c.fen);
            SearchLimits limits = MateLimits(c.k);
            limits.style = STRONG_STYLE;
            limits.threads = threads;
            const SearchResult r = Search(limits);
            EXPECT_EQ(r.score, 10000 - (2 * c.k - 1)) << c.fen << " threads " << threads;
        }
    }
}

TEST_F(Root, SingleLegalMoveWithoutReport) {
    SetupFen("7k/8/5K2/8/8/8/8/6R1 b - - 0 1");
    const SearchResult r = Search();
    EXPECT_EQ(r.end, SearchEnd::Move);
    EXPECT_EQ(recorder_.starts, 0);
    EXPECT_TRUE(recorder_.iterations.empty());
    EXPECT_STREQ(TranslateMoves(&r.move), "h8h7");
}

// Resigning and claiming a dead draw are the game's business (GameSearch): the
// search itself gives its move and score.
TEST_F(Root, HopelessPositionStillGivesAMove) {
    SetupFen("8/8/8/4k3/8/8/8/QR4K1 b - - 0 1");
    depth_ = 6;
    const SearchResult r = Search();
    EXPECT_EQ(r.end, SearchEnd::Move);
    EXPECT_EQ(r.move.from, 65);
    EXPECT_LT(r.score, -950);
}

TEST_F(Root, MateAndStalemateAtTheRoot) {
    SetupFen("k7/1Q6/1K6/8/8/8/8/8 b - - 0 1");
    EXPECT_EQ(Search().end, SearchEnd::Mated);
    SetupFen("k7/8/1Q6/8/8/8/8/7K b - - 0 1");
    EXPECT_EQ(Search().end, SearchEnd::Stalemate);
}

TEST_F(Root, DeadDrawIsSearchedAndScoredAtOnce) {
    SetupFen("4k3/8/8/8/8/8/8/2B1K3 w - - 0 1");
    depth_ = 4;
    const SearchResult r = Search();
    EXPECT_EQ(r.end, SearchEnd::Move);
    EXPECT_EQ(r.move.from, 23);
    EXPECT_EQ(r.score, 0);
}

TEST_F(Root, RepetitionScoresZeroWithoutSearch) {
    // Kings off their home squares, so no castling bit changes on the way.
    SetupFen("3k4/8/8/8/8/8/8/Q2K4 w - - 0 1");
    PlayLine("d1c1 d8c8 c1d1 c8d8");
    TheSearch.Starting_Mv = mv_stack_p;
    TheSearch.g_nodes = 0;
    TheSearch.TimeIsUp = 0;
    TheSearch.limits = Generous();
    InitTime();
    MOVE list[1] = {MakeMoveRecord(1, 24, 23)};
    LINE pv;
    int best = -2;
    const int s = NegaScout(NodeSpec{.depth = 5,
                                     .alpha = -10000,
                                     .beta = 10000,
                                     .ply = 1,
                                     .stm = WHITE,
                                     .pv_node = true,
                                     .list = list,
                                     .count = 1},
                            &pv, &best);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(best, 0);
    EXPECT_EQ(TheSearch.g_nodes, 1u);
}

TEST_F(Root, DepthCapsFromTheDriverAndFromTheLimits) {
    ResetEngine();
    // The best move of each iteration depends on what the tables hold: start
    // from empty ones, whatever the tests before left.
    ClearTables();
    ClearSearchMemory();
    NotStartingPosition = 1; // the book would answer the start position at once
    depth_ = 4;
    EXPECT_EQ(Search().depth, 4);
    ASSERT_EQ(recorder_.iterations.size(), 2u);
    EXPECT_EQ(recorder_.iterations[0].depth, 3);
    EXPECT_EQ(recorder_.iterations[1].depth, 4);

    // A depth below the driver's first iteration searches that depth alone.
    recorder_.iterations.clear();
    SearchLimits limits = Generous();
    limits.depth = 2;
    EXPECT_EQ(Search(limits).depth, 2);
    ASSERT_EQ(recorder_.iterations.size(), 1u);
}

TEST_F(Root, NodeLimitStopsTheSearch) {
    ResetEngine();
    NotStartingPosition = 1;
    SearchLimits limits = Generous();
    limits.nodes = 20000;
    const SearchResult r = Search(limits);
    EXPECT_EQ(r.end, SearchEnd::Move);
    EXPECT_NE(r.move.prom, 0);
    // The node count is read every thousand nodes or so: the search ends soon after.
    EXPECT_LT(TheSearch.g_nodes, 40000u);
}

TEST_F(Root, SearchMovesRestrictTheRoot) {
    ResetEngine();
    NotStartingPosition = 1;
    depth_ = 4;
    SearchLimits limits = Generous();
    limits.searchmoves[0] = MakeMoveRecord(WPAWN, 31, 41); // a2a3
    limits.searchmoves[1] = MakeMoveRecord(WPAWN, 38, 48); // h2h3
    limits.searchmove_count = 2;
    const SearchResult r = Search(limits);
    const std::string best = TranslateMoves(&r.move);
    EXPECT_TRUE(best == "a2a3" || best == "h2h3") << best;

    // One named move is played at once; a list naming no legal move is ignored.
    limits.searchmove_count = 1;
    const SearchResult one = Search(limits);
    EXPECT_STREQ(TranslateMoves(&one.move), "a2a3");
    limits.searchmoves[0] = MakeMoveRecord(WPAWN, 31, 61);
    EXPECT_EQ(Search(limits).end, SearchEnd::Move);
}

// Several lines: each iteration reports ranks 1..N in order, with different first
// moves and the best score first, and the move played is the best line's. More
// lines than legal moves report each legal move once. Both styles.
TEST_F(Root, MultiPvReportsTheBestLinesInTurn) {
    struct Case {
        const char* fen;
        int multipv;
        int lines;
    };
    const Case cases[] = {
        {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 4, 4},
        {"k7/8/8/8/8/8/8/K6r w - - 0 1", 10, 2}, // in check: Ka2 and Kb2 only
    };
    for (const SearchStyle& style : {CLASSIC_STYLE, STRONG_STYLE}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.fen);
            ResetEngine();
            ClearTables();
            ClearSearchMemory();
            SetupFen(c.fen);
            recorder_.iterations.clear();
            recorder_.lines.clear();
            SearchLimits limits = Generous();
            limits.multipv = c.multipv;
            limits.style = style;
            limits.depth = 6;
            const SearchResult r = Search(limits);
            ASSERT_EQ(r.depth, 6);
            const auto& its = recorder_.iterations;
            ASSERT_EQ(its.size() % c.lines, 0u);
            for (std::size_t at = 0; at < its.size(); at += c.lines) {
                for (int k = 0; k < c.lines; ++k) {
                    const IterationReport& line = its[at + k];
                    EXPECT_EQ(line.multipv, k + 1);
                    EXPECT_EQ(line.depth, its[at].depth);
                    if (k == 0) continue;
                    EXPECT_LE(line.score, its[at + k - 1].score);
                    for (int j = 0; j < k; ++j)
                        EXPECT_FALSE(SameMove(recorder_.lines[at + j].moves[0],
                                              recorder_.lines[at + k].moves[0]));
                }
            }
            const std::size_t best = its.size() - c.lines;
            EXPECT_TRUE(SameMove(recorder_.lines[best].moves[0], r.move));
            EXPECT_EQ(its[best].score, r.score);
        }
    }
}

TEST_F(Root, MateLimitEndsOnceTheMateIsFound) {
    SetupFen("7k/8/8/4K3/8/8/8/R7 w - - 0 1");
    SearchLimits limits;
    limits.infinite = true; // no other end than the mate
    limits.mate = 3;
    const SearchResult r = Search(limits);
    EXPECT_EQ(r.score, 10000 - 5);
    EXPECT_EQ(recorder_.iterations.back().depth, r.depth);
}

// A reporter that asks for a stop the first time the search looks at the input.
struct Stopper : Recorder {
    int polls = 0;
    void PollInput() override {
        ++polls;
        RequestStop();
    }
};

TEST_F(Root, StopFromTheInputEndsWithTheBestMoveSoFar) {
    ResetEngine();
    NotStartingPosition = 1;
    Stopper stopper;
    reporter_ = &stopper;
    SearchLimits limits;
    limits.infinite = true;
    // The input arrives before the search: the flag is read at the first clock
    // check, during the first iteration, which is then thrown away.
    TheSignals.input_waiting = true;
    const SearchResult r = Search(limits);
    EXPECT_EQ(stopper.polls, 1);
    EXPECT_EQ(r.end, SearchEnd::Move);
    EXPECT_NE(r.move.prom, 0);
    EXPECT_EQ(r.depth, 0);
    EXPECT_TRUE(stopper.iterations.empty());
}

// With no time at all the light search that orders the root decides: it takes
// the queen, and its score (a pawn up instead of a queen down) is the one reported.
TEST_F(Root, ClockStoppingTheFirstIterationReturnsTheLightSearchChoice) {
    SetupFen("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    SearchLimits limits; // no time at all
    const SearchResult r = Search(limits);
    EXPECT_EQ(r.end, SearchEnd::Move);
    EXPECT_EQ(std::string(TranslateMoves(&r.move)), "e4d5");
    EXPECT_EQ(r.depth, 0);
    EXPECT_GT(r.score, 0);
}

TEST(RootLists, FindAndUpdateInPlaceAndMoveIsValid) {
    MOVE list[3] = {MakeMoveRecord(1, 27, 46, 5), MakeMoveRecord(WPAWN, 35, 55, 9),
                    MakeMoveRecord(WQUEEN, 85, 95, 1)};
    EXPECT_EQ(FindAndUpdateInPlace(list, 3, MakeMoveRecord(1, 27, 46), 0), 1);
    EXPECT_EQ(list[0].to, 46);
    EXPECT_EQ(FindAndUpdateInPlace(list, 3, MakeMoveRecord(WPAWN, 35, 55), 0), 1);
    EXPECT_EQ(list[0].to, 55);
    EXPECT_EQ(list[1].to, 46);
    EXPECT_EQ(FindAndUpdateInPlace(list, 3, MakeMoveRecord(1, 21, 31), 0), 0);
    EXPECT_EQ(FindAndUpdateInPlace(list, 3, MOVE{}, 0), 0);
    EXPECT_EQ(MoveIsValid(MakeMoveRecord(WQUEEN, 85, 95), list, 3), 1);
    EXPECT_EQ(MoveIsValid(MakeMoveRecord(WKNIGHT, 85, 95), list, 3), 0);
    EXPECT_EQ(MoveIsValid(MOVE{}, list, 3), 0);
}

} // namespace
