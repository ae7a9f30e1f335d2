// Playing levels: the plan of a rating, the choice among lines, and levels
// played by the root driver.
#include "search/level.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "search/root.h"
#include "search/search.h"
#include "search/tables_memory.h"
#include "search/threads.h"
#include "tests/support/engine.h"
#include "textio/notation.h"

namespace {

// Higher ratings search more and err less; above the lowest levels no choice
// may lose a minor piece; from full strength on a level is no level.
TEST(Level, PlanGrowsWithTheRating) {
    LevelPlan last = PlanForElo(LEVEL_ELO_MIN);
    for (int elo = LEVEL_ELO_MIN + 100; elo < LEVEL_FULL_STRENGTH_ELO; elo += 100) {
        const LevelPlan p = PlanForElo(elo);
        EXPECT_FALSE(p.full_strength) << elo;
        EXPECT_GT(p.nodes, last.nodes) << elo;
        EXPECT_LE(p.error_cp, last.error_cp) << elo;
        EXPECT_LE(p.max_loss_cp, last.max_loss_cp) << elo;
        if (elo >= 1000) {
            EXPECT_LT(p.max_loss_cp, 300) << elo;
        }
        last = p;
    }
    EXPECT_GT(last.lines, 1);
    for (int elo : {LEVEL_FULL_STRENGTH_ELO, LEVEL_ELO_MAX, 9999}) {
        const LevelPlan p = PlanForElo(elo);
        EXPECT_TRUE(p.full_strength) << elo;
        EXPECT_EQ(p.lines, 1) << elo;
        EXPECT_EQ(p.error_cp, 0) << elo;
    }
    // Out of range is held to the range.
    EXPECT_EQ(PlanForElo(0).nodes, PlanForElo(LEVEL_ELO_MIN).nodes);
}

// The choice stays within the loss the level allows, takes a mate, errs at a
// low rating, not at full strength, and follows its seed.
TEST(Level, ChoiceAmongTheLines) {
    const int scores[] = {50, 40, 30, -400};
    const int mate[] = {9995, 300, 290};
    const LevelPlan low = PlanForElo(1000), high = PlanForElo(LEVEL_FULL_STRENGTH_ELO);
    int not_best = 0;
    std::vector<int> first_run;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        uint64_t state = seed;
        const int k = ChooseLine(scores, 4, low, &state);
        EXPECT_LT(k, 3);
        not_best += k != 0;
        first_run.push_back(k);
        EXPECT_EQ(ChooseLine(mate, 3, PlanForElo(LEVEL_ELO_MIN), &state), 0);
        EXPECT_EQ(ChooseLine(scores, 4, high, &state), 0);
    }
    EXPECT_GT(not_best, 20);
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        uint64_t state = seed;
        EXPECT_EQ(ChooseLine(scores, 4, low, &state), first_run[seed - 1]);
    }
}

// The latest score of each root line a search reported, and the best line of
// its last report.
struct LineScores : SearchReporter {
    std::map<std::string, int> scores;
    int best = 0;
    void Iteration(const IterationReport& r) override {
        scores[TranslateMoves(&r.pv->moves[0])] = r.score;
        if (r.multipv <= 1) best = r.score;
    }
};

// Over a table of positions, a low level searches fewer nodes and gives up more
// against the best line it saw than a high one; the same seed gives the same
// move.
TEST(Level, LowerRatingsSearchLessAndChooseWorse) {
    const char* positions[] = {
        "r3r1k1/2p2ppp/p1p1bn2/8/1q2P3/2NPQN2/PPP3PP/R4RK1 b - - 2 15",
        "r1bq1rk1/ppp1nppp/4n3/3p3Q/3P4/1BP1B3/PP1N2PP/R4RK1 w - - 1 16",
        "4r1k1/r1q2ppp/ppp2n2/4P3/5Rb1/1N1BQ3/PPP3PP/R5K1 w - - 1 17",
        "r1bq1r1k/b1p1npp1/p2p3p/1p6/3PP3/1B2NN2/PP3PPP/R2Q1RK1 w - - 1 16",
        "3r1rk1/p5pp/bpp1pp2/8/q1PP1P2/b3P3/P2NQRPP/1R2B1K1 b - - 6 22",
        "r1q2rk1/2p1bppp/2Pp4/p6b/Q1PNp3/4B3/PP1R1PPP/2K4R w - - 2 18",
    };
    const int ratings[] = {LEVEL_ELO_MIN, LEVEL_FULL_STRENGTH_ELO - 100};
    long long loss[2] = {0, 0};
    uint64_t nodes[2] = {0, 0};
    for (const char* fen : positions) {
        SCOPED_TRACE(fen);
        for (int i = 0; i < 2; ++i) {
            for (uint64_t seed = 1; seed <= 5; ++seed) {
                // The set-up clears the killers and history; with the tables
                // cleared too each search starts afresh.
                SetupFen(fen);
                ClearTables();
                ClearSearchMemory();
                LineScores lines;
                SearchLimits level;
                level.infinite = true; // no clock: no time taken after the budget
                level.level_elo = ratings[i];
                level.level_seed = seed;
                level.nodes = 300000; // the higher rating's budget, held for the test
                level.reporter = &lines;
                const SearchResult r = GetBestMove(side, level);
                ASSERT_EQ(r.end, SearchEnd::Move);
                nodes[i] += SearchNodes();
                const auto chosen = lines.scores.find(TranslateMoves(&r.move));
                ASSERT_NE(chosen, lines.scores.end());
                loss[i] += lines.best - chosen->second;
                if (seed == 1) {
                    SetupFen(fen);
                    ClearTables();
                    ClearSearchMemory();
                    EXPECT_TRUE(SameMove(GetBestMove(side, level).move, r.move));
                }
            }
        }
    }
    EXPECT_LT(nodes[0], nodes[1]);
    EXPECT_GT(loss[0], loss[1]);
}

} // namespace
