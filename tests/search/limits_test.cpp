// The hard limit a timed search gets from its allotment.
#include <climits>

#include <gtest/gtest.h>

#include "search/limits.h"
#include "search/style.h"

TEST(SearchLimits, HardLimitIsHalfAgainAndFitsAnInt) {
    const struct {
        int allotment_ms, hard_limit_ms;
    } cases[] = {
        {0, 0},
        {1, 1},
        {1000, 1500},
        {86400000, 129600000},
        // Console play takes up to two million seconds a move.
        {2000000000, INT_MAX},
        {INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        SearchLimits limits;
        limits.allotment_ms = c.allotment_ms;
        limits.AllowHalfAgain();
        EXPECT_EQ(limits.hard_limit_ms, c.hard_limit_ms) << c.allotment_ms;
    }
}

// When a timed search starts no new iteration: Classic uses its whole allotment;
// Strong stops early, later while the best move changes, after a score drop or
// when the best move took few of the nodes, sooner when it took most of them.
TEST(SearchLimits, SoftTimeOfEachStyle) {
    const struct {
        const SearchStyle* style;
        int instability;
        bool dropped;
        int share, soft_ms;
    } cases[] = {
        {&CLASSIC_STYLE, 0, false, 50, 1000}, {&STRONG_STYLE, 0, false, 50, 550},
        {&STRONG_STYLE, 0, false, 90, 330},   {&STRONG_STYLE, 0, false, 10, 770},
        {&STRONG_STYLE, 0, true, 50, 687},    {&STRONG_STYLE, 4, false, 50, 825},
        {&STRONG_STYLE, 12, true, 0, 1000}, // held to the allotment
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoftTimeMs(*c.style, 1000, c.instability, c.dropped, c.share), c.soft_ms)
            << c.instability << " " << c.dropped << " " << c.share;
}
