#include <gtest/gtest.h>

#include <climits>

#include "position/position.h"
#include "shell/timecontrol.h"
#include "tests/support/engine.h"

namespace {

TEST(XboardTimeControl, LevelSetsTheTimePerMove) {
    struct Case {
        const char* line;
        int max_time;
    };
    const Case cases[] = {
        {"level 40 5 0", 7500},
        {"level 0 5 0", 3750},
        {"level 0 2 12", 2 * 60000 / 40 + 12 * 1000},
        // minutes:seconds reads the whole minutes and keeps the increment (12).
        {"level 0 5:30 0", 5 * 60000 / 40 + 12 * 1000},
        // Numbers beyond an int are held, and so is the time per move.
        {"level 1 99999999999 0", MAX_MOVE_TIME},
        {"level -5 5 0", 0},
    };
    XboardClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        XboardLevel(&clock, c.line);
        EXPECT_EQ(max_time, c.max_time);
    }
}

TEST(XboardTimeControl, TimeSharesTheClockAmongTheMovesLeft) {
    ResetEngine();
    PlayLine("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3 g8f6"); // mv_stack_p 10
    ComputerSide = WHITE;
    XboardClock clock;
    XboardTime(&clock, "time 6000");
    EXPECT_EQ(clock.move_number, 11);
    EXPECT_EQ(max_time, 60000 / (40 - 5));

    // No moves left in the control: a thirtieth of the clock.
    clock.moves_per_control = 5;
    XboardTime(&clock, "time 6000");
    EXPECT_EQ(max_time, 60000 / 30);
    // The control starts again at multiples of twice its moves.
    ComputerSide = BLACK; // move number 10
    XboardTime(&clock, "time 6000");
    EXPECT_EQ(clock.control_start, 10);
    EXPECT_EQ(max_time, 60000 / 5);

    // An unreadable or absurd clock keeps the time within bounds.
    max_time = 1234;
    XboardTime(&clock, "time abc");
    EXPECT_EQ(max_time, 1234);
    XboardTime(&clock, "time 99999999999999");
    EXPECT_EQ(max_time, MAX_MOVE_TIME);
}

TEST(XboardTimeControl, IncrementAndSuddenDeathLateInTheGame) {
    XboardClock clock;
    XboardLevel(&clock, "level 0 2 12"); // 15000
    clock.move_number = 70;
    ComputerSide = COMPUTER_NONE; // the move number stays as set
    XboardTime(&clock, "time 100");
    EXPECT_EQ(max_time, 15000);
    clock.move_number = 71;
    XboardTime(&clock, "time 100");
    EXPECT_EQ(max_time, 12000);

    XboardLevel(&clock, "level 0 5 0"); // increment 0 is read: 3750
    clock.move_number = 110;
    XboardTime(&clock, "time 6000");
    EXPECT_EQ(max_time, 3750);
    clock.move_number = 111;
    XboardTime(&clock, "time 6000");
    EXPECT_EQ(max_time, 60000 / 20);
}

TEST(UciTimeControl, ClockTimesFollowTheirWordsAnywhere) {
    struct Case {
        const char* line;
        bool timed;
        int wtime, btime;
    };
    const Case cases[] = {
        {"go wtime 1000 winc 0 btime 900", true, 1000, 900},
        {"go btime 900 binc 10 wtime 1000 winc 10 movestogo 5", true, 1000, 900},
        {"go movestogo 3 wtime 500", true, 500, 0},
        {"go wtime 99999999999 btime -7", true, INT_MAX, -7},
        {"go depth 5", false, 0, 0},
        {"go infinite", false, 0, 0},
        {"go movetime 1000", false, 0, 0},
        {"go wtime x btime", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const UciClock clock = ParseUciGo(c.line);
        EXPECT_EQ(clock.timed, c.timed);
        EXPECT_EQ(clock.wtime, c.wtime);
        EXPECT_EQ(clock.btime, c.btime);
    }
}

TEST(UciTimeControl, FortyMovesAControl) {
    ResetEngine();
    int control_start = 0;
    UciAllotment(ParseUciGo("go wtime 60000 btime 60000"), &control_start);
    EXPECT_EQ(max_time, 60000 / 40);
    PlayLine("e2e4 e7e5"); // the engine's move, then the reply
    UciAllotment(ParseUciGo("go wtime 60000 btime 1"), &control_start);
    EXPECT_EQ(max_time, 60000 / 39);
    side = BLACK;
    UciAllotment(ParseUciGo("go wtime 60000 btime 7800"), &control_start);
    EXPECT_EQ(max_time, 7800 / 39);
    UciAllotment(ParseUciGo("go wtime 60000 btime -5"), &control_start);
    EXPECT_EQ(max_time, 0);
}

} // namespace
