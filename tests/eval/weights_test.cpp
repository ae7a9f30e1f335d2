// The weight table: its names, the tapered form, and the trace a tuner fits the
// weights on.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "eval/eval.h"
#include "eval/weights_file.h"
#include "tests/support/engine.h"

namespace {

// The shared test positions, and two pawn endings.
std::vector<std::string> TestFens() {
    std::vector<std::string> fens = TestPositions();
    for (const char* fen : {"4k3/8/5P2/4P3/8/8/8/4K3 w - - 0 1", "8/8/8/8/4k3/8/4P3/4K3 w - - 0 1"})
        fens.emplace_back(fen);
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

// The counts a trace takes under one table give the evaluation under any other:
// a tuner moves the values and keeps the counts. A table of scrambled values,
// its own pawn-table salt, must evaluate each linear position as the untuned
// trace's counts times its entries.
TEST(EvalTrace, CountsHoldForAnyValues) {
    EvalWeights scrambled = UNTUNED_WEIGHTS;
    uint32_t seed = 12345;
    for (int i = 0; i < WEIGHT_ENTRIES; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int mg = static_cast<int>(seed >> 16) % 201 - 100;
        seed = seed * 1103515245u + 12345u;
        const int eg = static_cast<int>(seed >> 16) % 201 - 100;
        EntriesOf(scrambled)[i] += Score{mg, eg};
    }
    scrambled.form.pawn_key_salt ^= 0x9E3779B97F4A7C15ULL;
    for (const std::string& fen : TestFens()) {
        SCOPED_TRACE(fen);
        SetupFen(fen);
        EvalTrace trace;
        TraceEval(UNTUNED_WEIGHTS, &trace);
        if (!trace.linear) continue;
        Score sum{};
        for (int i = 0; i < WEIGHT_ENTRIES; ++i) sum += trace.counts[i] * EntriesOf(scrambled)[i];
        EvalTrace again;
        TraceEval(scrambled, &again);
        EXPECT_EQ(again.eval, Blend(sum, trace.phase));
        const auto [first, cached] = SearchEvals(scrambled);
        EXPECT_EQ(first, Blend(sum, trace.phase));
        EXPECT_EQ(cached, first);
    }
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

TEST(WeightsFile, ReadsBackWhatItWrote) {
    const std::string path = ::testing::TempDir() + "/weights.cpp";
    for (const EvalWeights* table : {&UNTUNED_WEIGHTS, &TUNED_WEIGHTS}) {
        std::string error;
        ASSERT_TRUE(WriteWeightsFile(path, *table, "a test\nof two lines", &error)) << error;
        EvalWeights read = CLASSIC_WEIGHTS;
        ASSERT_TRUE(ReadWeightsFile(path, &read, &error)) << error;
        for (int i = 0; i < WEIGHT_ENTRIES; ++i)
            EXPECT_EQ(EntriesOf(read)[i], EntriesOf(*table)[i]) << i;
        EXPECT_TRUE(read.form.tapered);
        EXPECT_EQ(read.form.lazy_margin, table->form.lazy_margin);
        EXPECT_NE(read.form.pawn_key_salt, CLASSIC_WEIGHTS.form.pawn_key_salt);
    }
}

TEST(WeightsFile, WrapsItsCommentToTheColumnLimit) {
    const std::string path = ::testing::TempDir() + "/weights-comment.cpp";
    std::string about = "Made by:";
    for (int i = 0; i < 40; ++i) about += " word" + std::to_string(i);
    std::string error;
    ASSERT_TRUE(WriteWeightsFile(path, UNTUNED_WEIGHTS, about + "\nsecond line", &error)) << error;
    std::ifstream file(path);
    std::string comment;
    for (std::string line; std::getline(file, line);) {
        EXPECT_LE(line.size(), 100u) << line;
        if (line.rfind("// ", 0) == 0) comment += line.substr(3) + "|";
    }
    EXPECT_NE(comment.find(about.substr(0, 60)), std::string::npos) << comment;
    EXPECT_NE(comment.find("word39|second line|"), std::string::npos) << comment;
}

TEST(WeightsFile, RefusesWhatItDidNotWrite) {
    const std::string path = ::testing::TempDir() + "/bad-weights.cpp";
    for (const char* line : {"    w.no_such_entry = {1, 2};", "    w.mobility[4] = {1, 2};",
                             "    w.mobility[0] = {1 2};", "    w.form.tapered = maybe;"}) {
        std::ofstream(path) << "    w.knight_pair = {3, 4};\n" << line << "\n";
        EvalWeights read = CLASSIC_WEIGHTS;
        std::string error;
        EXPECT_FALSE(ReadWeightsFile(path, &read, &error)) << line;
        EXPECT_NE(error.find(line), std::string::npos) << error;
        EXPECT_EQ(read.knight_pair, CLASSIC_WEIGHTS.knight_pair);
    }
    std::string error;
    EvalWeights read;
    EXPECT_FALSE(ReadWeightsFile(path + ".missing", &read, &error));
}

TEST(WeightGroups, NameEveryEntryOnce) {
    std::set<std::string> names;
    for (const WeightGroup& g : WeightGroups()) EXPECT_TRUE(names.insert(g.name).second) << g.name;
    EXPECT_EQ(WeightGroups()[0].first, 0u);
}

} // namespace
