// The weight table: its names, the tapered form, and the trace a tuner fits the
// weights on.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "eval/eval.h"
#include "tests/support/engine.h"

namespace {

std::vector<std::string> TestFens() {
    std::vector<std::string> fens;
    for (const char* file : {"/tests/data/bench.epd", "/tests/data/perft.epd"}) {
        std::ifstream in(std::string(TENBY_SOURCE_DIR) + file);
        for (std::string line; std::getline(in, line);) {
            line = line.substr(0, line.find(';'));
            if (!line.empty()) fens.push_back(line);
        }
    }
    fens.push_back("4k3/8/5P2/4P3/8/8/8/4K3 w - - 0 1");
    fens.push_back("8/8/8/8/4k3/8/4P3/4K3 w - - 0 1");
    return fens;
}

// Evaluates with table w on the board as the search would, twice: the second time
// the pawn structure comes from the pawn table.
std::pair<int, int> SearchEvals(const EvalWeights& w) {
    const EvalWeights* saved = ActiveWeights;
    ActiveWeights = &w;
    int pieces = 0;
    const int first = StaticEval(&pieces);
    const int second = StaticEval(&pieces);
    ActiveWeights = saved;
    return {first, second};
}

TEST(EvalTrace, IsTheEvaluationOfTheTaperedForm) {
    int linear = 0;
    const std::vector<std::string> fens = TestFens();
    for (const std::string& fen : fens) {
        SCOPED_TRACE(fen);
        SetupFen(fen);
        EvalTrace trace;
        TraceEval(UNTUNED_WEIGHTS, &trace);
        const auto [first, cached] = SearchEvals(UNTUNED_WEIGHTS);
        EXPECT_EQ(first, trace.eval);
        EXPECT_EQ(cached, trace.eval);
        if (!trace.linear) continue;
        ++linear;
        Score sum{};
        const Score* entries = EntriesOf(UNTUNED_WEIGHTS);
        for (int i = 0; i < WEIGHT_ENTRIES; ++i) sum += trace.counts[i] * entries[i];
        EXPECT_EQ(sum, trace.sum);
        EXPECT_EQ(Blend(sum, trace.phase), trace.eval);
    }
    // Only the drawn king-and-pawn set-up is not a sum of entries.
    EXPECT_EQ(linear, static_cast<int>(fens.size()) - 1);
}

// With every piece on the board and queens on, the phase is the whole middle game
// and the tapered form of the classic numbers is the classic evaluation.
TEST(EvalTrace, UntunedTableIsClassicInTheWholeMiddleGame) {
    for (const char* fen : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                            "r1bq1rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 w - - 0 1",
                            "r2qkb1r/1b3ppp/p2ppn2/1pn5/3NP3/1BN1BP2/PPPQ2PP/2KR3R w kq - 0 1"}) {
        SCOPED_TRACE(fen);
        SetupFen(fen);
        EvalTrace trace;
        TraceEval(UNTUNED_WEIGHTS, &trace);
        EXPECT_EQ(trace.phase, PHASE_MAX);
        EXPECT_EQ(SearchEvals(CLASSIC_WEIGHTS).first, trace.eval);
    }
}

TEST(WeightGroups, NameEveryEntryOnce) {
    std::set<std::string> names;
    for (const WeightGroup& g : WeightGroups()) EXPECT_TRUE(names.insert(g.name).second) << g.name;
    EXPECT_EQ(WeightGroups()[0].first, 0u);
}

} // namespace
