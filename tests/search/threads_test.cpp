#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "movegen/perft.h"
#include "position/position.h"
#include "search/root.h"
#include "search/search.h"
#include "search/tables_memory.h"
#include "search/threads.h"
#include "tests/search/mate_set.h"
#include "tests/support/engine.h"
#include "textio/notation.h"

namespace {

// Perft counts up to this many leaves: a second or so under the race detector.
constexpr unsigned long long THREAD_LEAF_LIMIT = 200000;

// The position on the board, on a second thread that counts its perft while this
// thread counts the same: both must count what one thread counts, and the second
// thread's board must stay whole.
TEST(ThreadsPerft, TwoThreadsCountThePerftSetAtOnce) {
    for (const PerftCase& c : LoadPerftCases()) {
        int depth = 0;
        while (depth < static_cast<int>(c.counts.size()) && c.counts[depth] <= THREAD_LEAF_LIMIT)
            ++depth;
        if (depth == 0) continue;
        SCOPED_TRACE(c.fen);
        SetupFen(c.fen);
        const auto copy = std::make_unique<PositionCopy>();
        CopyPosition(copy.get());
        uint64_t other = 0;
        std::string other_board;
        std::thread second([&] {
            TakePosition(*copy);
            other = Perft(depth);
            other_board = PositionInconsistency();
        });
        const uint64_t mine = Perft(depth);
        second.join();
        EXPECT_EQ(mine, c.counts[depth - 1]);
        EXPECT_EQ(other, c.counts[depth - 1]);
        EXPECT_EQ(other_board, "");
    }
}

class Threads : public ::testing::Test {
  protected:
    // Two threads, a generous clock.
    static SearchLimits Generous(int depth = 0) {
        SearchLimits limits;
        limits.threads = 2;
        limits.allotment_ms = 60000;
        limits.depth = depth;
        return limits;
    }
    // No clock: the search ends itself once a mate in k is final, or at a depth
    // with room to spare.
    static SearchLimits MateLimits(int k) {
        SearchLimits limits = Generous();
        limits.infinite = true;
        limits.depth = 2 * k + 5;
        return limits;
    }
};

// Two threads find each mate at its exact length, and their first move mates in
// that many: one thread, searching on after it from empty tables, finds the rest
// of the mate. (Entries the helpers leave can hold a longer mate that a shallower
// search would take as final.)
TEST_F(Threads, MateSetGivesTheMatesOfOneThread) {
    for (const MateCase& c : MateSet) {
        SCOPED_TRACE(c.fen);
        SetupFen(c.fen);
        const SearchResult r = GetBestMove(side, MateLimits(c.k));
        ASSERT_EQ(r.end, SearchEnd::Move);
        EXPECT_EQ(r.score, 10000 - (2 * c.k - 1));

        SearchLimits one_thread = MateLimits(c.k);
        one_thread.threads = 1;
        ClearTables();
        PlayText(TranslateMoves(&r.move));
        SearchResult reply = GetBestMove(side, one_thread);
        if (c.k == 1) {
            EXPECT_EQ(reply.end, SearchEnd::Mated);
            continue;
        }
        ASSERT_EQ(reply.end, SearchEnd::Move);
        // A single reply is played unsearched: the mating side then searches on.
        int mated_in = 2 * (c.k - 1);
        if (reply.depth == 0) {
            PlayText(TranslateMoves(&reply.move));
            reply = GetBestMove(side, one_thread);
            mated_in = -(2 * (c.k - 1) - 1);
        }
        EXPECT_EQ(reply.score, mated_in > 0 ? mated_in - 10000 : 10000 + mated_in);
    }
}

// The helpers search and are counted: a fixed-depth search counts more nodes over
// its threads than on the main thread, and a node limit holds for them all.
TEST_F(Threads, HelpersAreCountedAndKeepTheNodeLimit) {
    ResetEngine();
    NotStartingPosition = 1; // no book
    EXPECT_EQ(GetBestMove(side, Generous(7)).depth, 7);
    EXPECT_GT(SearchNodes(), TheSearch.g_nodes);

    SearchLimits limits = Generous();
    limits.nodes = 30000;
    EXPECT_NE(GetBestMove(side, limits).move.prom, 0);
    // Every thread reads the count of all every thousand nodes or so, and stops
    // the search once it is reached, whichever thread runs.
    EXPECT_GE(SearchNodes(), 30000u);
    EXPECT_LT(SearchNodes(), 30000u + 4 * POLL_INTERVAL_NODES);
}

// A reporter that asks for a stop the first time the search looks at the input.
struct Stopper : SearchReporter {
    void PollInput() override { RequestStop(); }
};

// A stop from the input ends every thread: an infinite search returns, its helpers
// joined, and the next search runs afresh.
TEST_F(Threads, StopEndsEveryThread) {
    ResetEngine();
    NotStartingPosition = 1;
    Stopper stopper;
    SearchLimits limits = Generous();
    limits.infinite = true;
    limits.reporter = &stopper;
    TheSignals.input_waiting = true;
    const SearchResult stopped = GetBestMove(side, limits);
    EXPECT_NE(stopped.move.prom, 0);
    EXPECT_TRUE(MustStop());

    EXPECT_EQ(GetBestMove(side, Generous(5)).depth, 5);
    EXPECT_FALSE(MustStop());
}

} // namespace
