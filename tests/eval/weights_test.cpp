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

// The trace of a position under the untuned table, and one entry's count in it.
EvalTrace UntunedTrace(const char* fen) {
    SetupFen(fen);
    EvalTrace trace;
    TraceEval(UNTUNED_WEIGHTS, &trace);
    return trace;
}

int CountOf(const EvalTrace& trace, const Score& entry) {
    return trace.counts[&entry - EntriesOf(UNTUNED_WEIGHTS)];
}

// The terms only the tapered form counts, from White's side: rooks on open and
// half-open files, pawns doubled behind their own, pieces a pawn attacks.
TEST(EvalTrace, CountsFilesDoubledPawnsAndPawnThreats) {
    struct Case {
        const char* fen;
        int open, half_open, doubled;
        int threat[4]; // knight, bishop, rook, queen
    };
    const Case cases[] = {
        // The h-file is open for White's rook; Black's rook on d8 sees only d4.
        {"3rk3/8/8/8/3P4/8/P7/R3K2R w - - 0 1", 1, -1, 0, {0, 0, 0, 0}},
        // Three pawns on one file are two doubled; rooks behind their own pawns.
        {"r3k3/p7/p7/8/2P5/2P5/2P5/2R1K3 w - - 0 1", 0, 0, 1, {0, 0, 0, 0}},
        // e4 forks a knight and a bishop, b5 hits the rook on the open c-file, and
        // the a-pawn's attack off the board's edge finds nothing.
        {"4k3/8/8/1p1n1b2/2R1P3/8/P7/4K3 w - - 0 1", 1, 0, 0, {1, 1, -1, 0}},
        // A pawn's attack on a king counts for nothing; Black's rook has the e-file.
        {"4k3/8/8/2q1r3/3P4/8/3p4/2K1Q3 w - - 0 1", -1, 0, 0, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        const EvalTrace trace = UntunedTrace(c.fen);
        EXPECT_EQ(CountOf(trace, UNTUNED_WEIGHTS.rook_open_file), c.open);
        EXPECT_EQ(CountOf(trace, UNTUNED_WEIGHTS.rook_half_open_file), c.half_open);
        EXPECT_EQ(CountOf(trace, UNTUNED_WEIGHTS.doubled_pawn), c.doubled);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(CountOf(trace, UNTUNED_WEIGHTS.pawn_threat[k]), c.threat[k]) << k;
    }
}

// Pieces near the enemy king, and the kings against passed pawns: each king's
// distance to the square in front of the pawn, times its rank beyond the third.
TEST(EvalTrace, CountsKingZonePiecesAndPassedPawns) {
    struct Case {
        const char* fen;
        int zone[4]; // knight, bishop, rook, queen
        int own_king, enemy_king, blocked;
    };
    const Case cases[] = {
        // d5 is passed: the kings stand five and three steps from d6.
        {"6k1/5n2/8/3P4/8/8/8/K7 w - - 0 1", {0, 0, 0, 0}, 10, 6, 0},
        // A knight and a queen two squares from Black's king; the rook far away.
        {"6k1/8/5N1Q/8/8/8/8/K6r b - - 0 1", {1, 0, 0, 1}, 0, 0, 0},
        // Pawns held by a pawn ahead of them on their file or the next are not
        // passed, nor those below the fourth rank.
        {"4k3/8/2p5/3P4/4p3/4P3/8/4K3 w - - 0 1", {0, 0, 0, 0}, 0, 0, 0},
        // a6 is passed and blocked; Black's pawn on h3 is passed on its sixth rank.
        {"4k3/n7/P7/8/8/7p/8/4K3 w - - 0 1", {0, 0, 0, 0}, 18 - 18, 12 - 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        const EvalTrace trace = UntunedTrace(c.fen);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(CountOf(trace, UNTUNED_WEIGHTS.king_zone_piece[k]), c.zone[k]) << k;
        EXPECT_EQ(CountOf(trace, UNTUNED_WEIGHTS.passed_own_king_distance), c.own_king);
        EXPECT_EQ(CountOf(trace, UNTUNED_WEIGHTS.passed_enemy_king_distance), c.enemy_king);
        EXPECT_EQ(CountOf(trace, UNTUNED_WEIGHTS.passed_blocked), c.blocked);
    }
}

// Bishops by their own pawns on their colour, and knights on outposts that a
// pawn guards and no enemy pawn can attack.
TEST(EvalTrace, CountsBishopPawnsAndSafeOutposts) {
    struct Case {
        const char* fen;
        int bishop_pawns, outposts;
    };
    const Case cases[] = {
        {"4k3/8/8/3N4/2P5/8/8/4K3 w - - 0 1", 0, 1},
        // The c7 pawn can still come to c6.
        {"4k3/2p5/8/3N4/2P5/8/8/4K3 w - - 0 1", 0, 0},
        // Unguarded, or on the third rank: no outpost.
        {"4k3/8/8/3N4/8/4N3/3P4/4K3 w - - 0 1", 0, 0},
        // c2 is light, as a2 is; b2 is dark. Black's knight on e4 is guarded by d5.
        {"4k3/8/8/3p4/4n3/8/PPB5/4K3 w - - 0 1", 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        const EvalTrace trace = UntunedTrace(c.fen);
        EXPECT_EQ(CountOf(trace, UNTUNED_WEIGHTS.bishop_own_pawns), c.bishop_pawns);
        EXPECT_EQ(CountOf(trace, UNTUNED_WEIGHTS.knight_safe_outpost), c.outposts);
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
