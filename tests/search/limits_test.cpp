// The hard limit a timed search gets from its allotment.
#include <climits>

#include <gtest/gtest.h>

#include "search/limits.h"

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
