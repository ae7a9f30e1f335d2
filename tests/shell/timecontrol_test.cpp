#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "position/position.h"
#include "shell/timecontrol.h"
#include "tests/support/engine.h"

namespace {

// ---------------------------------------------------------------- the rule

TEST(MoveAllotment, Table) {
    struct Case {
        int time_left, increment, moves_to_go, overhead, expected;
    };
    const Case cases[] = {
        // Sudden death: a thirtieth of the clock, less the overhead.
        {300, 0, 0, 50, 10},   // 0.3 s left: well under 150 ms
        {5000, 0, 0, 50, 116}, // 5 s left: no 15 s plans
        {60000, 0, 0, 50, 1950},
        // Moves to go from a control.
        {60000, 0, 40, 50, 1450},
        {60000, 0, 35, 50, 1664},
        {60000, 0, 1, 50, 29975}, // the last move of a control: half, not all
        {300, 0, 1, 50, 125},
        {300, 0, 1, 0, 150},
        {5000, 0, 2, 50, 2450},
        // Increment: three quarters of it on top while the clock covers it.
        {120000, 12000, 0, 50, 12950},
        {60000, 500, 0, 50, 2325},
        {1000, 2000, 0, 50, 475}, // the cap: half of 950
        {300, 1000, 0, 50, 125},
        // A clock at the end: the floor, never beyond what it can bear.
        {70, 0, 0, 50, 10},
        {55, 0, 0, 50, 5},
        {50, 0, 0, 50, 0},
        {40, 1000, 0, 50, 0},
        {0, 0, 0, 50, 0},
        {-5, 0, 0, 50, 0},
        // Absurd figures are held.
        {MAX_CLOCK_MS, 0, 1, 50, MAX_MOVE_TIME},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, MAX_MOVE_TIME},
        {60000, -100, -3, -20, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.time_left << " " << c.increment << " "
                                          << c.moves_to_go << " " << c.overhead);
        ClockReading r;
        r.time_left_ms = c.time_left;
        r.increment_ms = c.increment;
        r.moves_to_go = c.moves_to_go;
        EXPECT_EQ(MoveAllotment(r, c.overhead), c.expected);
    }
    ClockReading r;
    r.time_left_ms = 60000;
    EXPECT_EQ(MoveAllotment(r), 1950); // the default overhead
}

TEST(MoveAllotment, NeverMoreThanHalfOfWhatTheClockBears) {
    for (int time_left :
         {0, 1, 20, 49, 50, 51, 60, 69, 70, 100, 250, 300, 999, 5000, 60000, 600000, 7200000}) {
        for (int increment : {0, 10, 100, 500, 2000, 30000}) {
            for (int moves_to_go : {0, 1, 2, 3, 10, 40}) {
                for (int overhead : {0, 30, 50, 200}) {
                    ClockReading r{time_left, increment, moves_to_go};
                    const int ms = MoveAllotment(r, overhead);
                    const int usable = time_left - overhead;
                    SCOPED_TRACE(::testing::Message() << time_left << " " << increment << " "
                                                      << moves_to_go << " " << overhead);
                    EXPECT_GE(ms, 0);
                    EXPECT_LE(ms, usable > 0 ? usable : 0);
                    if (usable >= 2 * MIN_MOVE_TIME_MS) {
                        EXPECT_LE(ms, usable / 2);
                    }
                    if (usable > 0) {
                        EXPECT_GE(ms, usable < MIN_MOVE_TIME_MS ? usable : MIN_MOVE_TIME_MS);
                    }
                }
            }
        }
    }
}

// Whole games in which every search takes all of its time and every move loses
// the overhead besides. A move that starts with more than the overhead on the
// clock never runs it out; and where an increment or a new control gives back
// more than the overhead, the clock lasts the whole game. (In sudden death the
// overhead alone empties any clock in the end.)
TEST(MoveAllotment, GamesNeverLoseOnTime) {
    struct Control {
        int base, increment, moves_per_control;
    };
    for (const Control c : {Control{1000, 0, 0}, Control{5000, 0, 0}, Control{60000, 0, 0},
                            Control{1000, 100, 0}, Control{3000, 2000, 0}, Control{60000, 0, 40},
                            Control{10000, 0, 1}, Control{2000, 0, 5}, Control{300, 250, 0}}) {
        for (int overhead : {0, 50, 200}) {
            const bool refilled = c.increment > overhead || c.moves_per_control > 0;
            long long clock = c.base;
            for (int move = 0; move < 300; ++move) {
                if (!refilled && clock <= overhead) break;
                ClockReading r;
                r.time_left_ms = static_cast<int>(clock);
                r.increment_ms = c.increment;
                r.moves_to_go =
                    c.moves_per_control ? c.moves_per_control - move % c.moves_per_control : 0;
                clock -= MoveAllotment(r, overhead) + overhead;
                ASSERT_GE(clock, 0) << c.base << "+" << c.increment << "/" << c.moves_per_control
                                    << " overhead " << overhead << " move " << move;
                clock += c.increment;
                if (c.moves_per_control && (move + 1) % c.moves_per_control == 0) clock += c.base;
            }
        }
    }
    // Sudden death lasts: 60 s with 50 ms lost a move are more than 100 moves.
    long long clock = 60000;
    int moves = 0;
    for (; clock > 50; ++moves) clock -= MoveAllotment(ClockReading{int(clock), 0, 0}, 50) + 50;
    EXPECT_GT(moves, 100);
}

// ---------------------------------------------------------------- XBoard

TEST(XboardTimeControl, LevelIsRead) {
    struct Case {
        const char* line;
        int moves_per_control, base_ms, increment_ms;
    };
    const Case cases[] = {
        {"level 40 5 0", 40, 300000, 0},
        {"level 0 0:30 1", 0, 30000, 1000},
        {"level 40 0:10 0", 40, 10000, 0},
        {"level 0 2 0.5", 0, 120000, 500},
        {"level 0 1:05 2.25", 0, 65000, 2250},
        {"level 0 0.5 0", 0, 30000, 0},
        {"  level\t1 90 0 and more", 1, 5400000, 0},
        {"level 1 99999999999 99999999999", 1, MAX_CLOCK_MS, MAX_CLOCK_MS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        XboardControl control;
        ASSERT_TRUE(ParseXboardLevel(c.line, &control));
        EXPECT_EQ(control.moves_per_control, c.moves_per_control);
        EXPECT_EQ(control.base_ms, c.base_ms);
        EXPECT_EQ(control.increment_ms, c.increment_ms);
    }
}

TEST(XboardTimeControl, GarbageLevelsChangeNothing) {
    for (const char* line :
         {"level", "level 40 5", "level x 5 0", "level -5 5 0", "level 40 -5 0", "level 40 5 -1",
          "level 40 5:x 0", "level 40 :30 0", "level 40 5:30:10 0", "level 40 5 0x",
          "level 4.5 5 0", "levels 40 5 0", "", "level 40 5 1..5"}) {
        SCOPED_TRACE(line);
        XboardControl control{7, 8, 9};
        EXPECT_FALSE(ParseXboardLevel(line, &control));
        EXPECT_EQ(control.moves_per_control, 7);
        EXPECT_EQ(control.base_ms, 8);
        EXPECT_EQ(control.increment_ms, 9);
    }
}

TEST(XboardTimeControl, StTimeAndOtimAreRead) {
    int ms = -1;
    EXPECT_TRUE(ParseXboardSt("st 5", &ms));
    EXPECT_EQ(ms, 5000);
    EXPECT_TRUE(ParseXboardSt("st 0.25", &ms));
    EXPECT_EQ(ms, 250);
    EXPECT_FALSE(ParseXboardSt("st", &ms));
    EXPECT_FALSE(ParseXboardSt("st -1", &ms));
    EXPECT_FALSE(ParseXboardSt("sd 5", &ms));
    EXPECT_TRUE(ParseXboardClock("time 6000", "time", &ms));
    EXPECT_EQ(ms, 60000);
    EXPECT_TRUE(ParseXboardClock("otim 30", "otim", &ms));
    EXPECT_EQ(ms, 300);
    EXPECT_TRUE(ParseXboardClock("time -20", "time", &ms)); // flagged already
    EXPECT_EQ(ms, 0);
    EXPECT_TRUE(ParseXboardClock("time 99999999999999", "time", &ms));
    EXPECT_EQ(ms, MAX_CLOCK_MS);
    ms = 1234;
    EXPECT_FALSE(ParseXboardClock("time abc", "time", &ms));
    EXPECT_FALSE(ParseXboardClock("time", "time", &ms));
    EXPECT_FALSE(ParseXboardClock("otim 5", "time", &ms));
    EXPECT_EQ(ms, 1234);
}

XboardClock ClockOf(const char* level, int engine_ms = -1, int fixed_ms = 0) {
    XboardClock c;
    if (level) {
        EXPECT_TRUE(ParseXboardLevel(level, &c.control));
        c.level_given = true;
    }
    c.engine_ms = engine_ms;
    c.fixed_ms = fixed_ms;
    return c;
}

TEST(XboardTimeControl, MoveTimes) {
    struct Case {
        XboardClock clock;
        int moves_made, expected;
    };
    const Case cases[] = {
        // Before the first "time": the level's base.
        {ClockOf("level 40 5 0"), 0, 7450},
        {ClockOf("level 40 5 0"), 39, 149975}, // the control's last move: half
        {ClockOf("level 40 5 0"), 40, 7450},   // the next control
        {ClockOf("level 0 5 0"), 0, 9950},
        {ClockOf("level 0 2 12"), 0, 4000 - 50 + 9000},
        // A "time" counts from the first move on, in every kind of game.
        {ClockOf("level 40 5 0", 60000), 5, 1664},
        {ClockOf("level 0 5 0", 5000), 0, 116},
        {ClockOf("level 0 5 0", 5000), 200, 116},
        {ClockOf("level 0 0:30 1", 300), 0, 125},
        {ClockOf("level 0 2 12", 1000), 80, 475},
        {ClockOf("level 1 0:10 0", 10000), 7, 4975},
        // st: its time less the overhead, capped by a reported clock.
        {ClockOf(nullptr, -1, 5000), 0, 4950},
        {ClockOf("level 40 5 0", -1, 5000), 0, 4950},
        {ClockOf(nullptr, 1000, 5000), 0, 475},
        {ClockOf(nullptr, -1, 30), 0, 10},
        {ClockOf(nullptr, -1, 5), 0, 5},
        // A clock without a level: 40 moves a control, as before.
        {ClockOf(nullptr, 60000), 0, 1450},
        // Nothing to go by.
        {ClockOf(nullptr), 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.clock.control.moves_per_control << " " << c.clock.control.base_ms << " "
                     << c.clock.control.increment_ms << " time " << c.clock.engine_ms << " st "
                     << c.clock.fixed_ms << " made " << c.moves_made);
        EXPECT_EQ(XboardMoveTime(c.clock, c.moves_made), c.expected);
    }
}

TEST(XboardTimeControl, NewGameForgetsTheClock) {
    XboardClock clock = ClockOf("level 0 5 0", 2000);
    clock.opponent_ms = 9000;
    XboardNewGame(&clock);
    EXPECT_EQ(clock.engine_ms, -1);
    EXPECT_EQ(clock.opponent_ms, -1);
    EXPECT_EQ(XboardMoveTime(clock, 0), 9950); // the level's base again
    EXPECT_TRUE(clock.level_given);
}

TEST(XboardTimeControl, WrappersSetMaxTime) {
    ResetEngine();
    XboardClock clock;
    ComputerSide = BLACK;
    max_time = 1234;
    XboardTime(&clock, "time 6000"); // no level yet: 40 moves a control
    EXPECT_EQ(max_time, 1450);
    XboardLevel(&clock, "level 0 2 12");
    EXPECT_EQ(max_time, 60000 / 30 - 50 + 9000); // the reported clock, not the base
    XboardLevel(&clock, "level 0 2");            // garbage: nothing changes
    EXPECT_EQ(max_time, 60000 / 30 - 50 + 9000);
    XboardTime(&clock, "time abc");
    EXPECT_EQ(max_time, 60000 / 30 - 50 + 9000);
    XboardTime(&clock, "time 30"); // 0.3 s at the very first move
    EXPECT_EQ(max_time, 125);
    XboardSt(&clock, "st 2");
    EXPECT_EQ(max_time, 125); // the clock caps st
    XboardNewGame(&clock);
    XboardSt(&clock, "st 2");
    EXPECT_EQ(max_time, 1950);
    XboardLevel(&clock, "level 40 1 0"); // a level replaces st
    EXPECT_EQ(max_time, 1450);
    XboardOtim(&clock, "otim 700");
    EXPECT_EQ(clock.opponent_ms, 7000);

    // The engine's moves so far: at the interface's turn one ply is still to come.
    PlayLine("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3 g8f6"); // mv_stack_p 10
    ComputerSide = WHITE;                                          // White to move: 5 made
    XboardTime(&clock, "time 6000");
    EXPECT_EQ(max_time, 60000 / 35 - 50);
    ComputerSide = BLACK; // White to move, then Black's sixth move: 5 made
    XboardTime(&clock, "time 6000");
    EXPECT_EQ(max_time, 60000 / 35 - 50);
    XboardTime(&clock, "time 99999999999999");
    EXPECT_EQ(max_time, MAX_CLOCK_MS / 35 - 50);
}

// ---------------------------------------------------------------- UCI

TEST(UciTimeControl, EveryLimitIsRead) {
    const UciGo go = ParseUciGo("go wtime 1000 btime 900 winc 10 binc 20 movestogo 5 movetime 300 "
                                "depth 7 nodes 123456789012 mate 3 infinite ponder "
                                "searchmoves e2e4 d2d4 a7a8q");
    EXPECT_EQ(go.wtime, 1000);
    EXPECT_EQ(go.btime, 900);
    EXPECT_EQ(go.winc, 10);
    EXPECT_EQ(go.binc, 20);
    EXPECT_EQ(go.movestogo, 5);
    EXPECT_EQ(go.movetime, 300);
    EXPECT_EQ(go.depth, 7);
    EXPECT_EQ(go.nodes, 123456789012LL);
    EXPECT_EQ(go.mate, 3);
    EXPECT_TRUE(go.infinite);
    EXPECT_TRUE(go.ponder);
    EXPECT_EQ(go.searchmoves, (std::vector<std::string>{"e2e4", "d2d4", "a7a8q"}));
    EXPECT_TRUE(go.Timed());

    const UciGo none = ParseUciGo("go");
    EXPECT_FALSE(none.wtime || none.btime || none.winc || none.binc || none.movestogo ||
                 none.movetime || none.depth || none.nodes || none.mate);
    EXPECT_FALSE(none.infinite || none.ponder || none.Timed());
    EXPECT_TRUE(none.searchmoves.empty());
}

TEST(UciTimeControl, LimitsStandAnywhereAndGarbageIsIgnored) {
    struct Case {
        const char* line;
        std::optional<int> wtime, btime, depth;
        std::vector<std::string> searchmoves;
    };
    const std::optional<int> none;
    const Case cases[] = {
        {"go btime 900 binc 10 wtime 1000 winc 10 movestogo 5", 1000, 900, none, {}},
        {"go movestogo 3 wtime 500", 500, none, none, {}},
        {"go wtime 99999999999 btime -7", MAX_CLOCK_MS, 0, none, {}},
        {"go wtime x btime", none, none, none, {}},
        {"go depth 5 foo wtime 3 bar", 3, none, 5, {}},
        {"go depth -4", none, none, 0, {}},
        {"go depth 99999999999", none, none, INT_MAX, {}},
        {"go depth 5.5 btime 1e3", none, none, none, {}},
        {"go searchmoves e2e4 junk e7e8n wtime 5 b1c3", 5, none, none, {"e2e4", "e7e8n"}},
        {"go searchmoves", none, none, none, {}},
        {"go searchmoves e2e4 e2e4x i9i9 depth 2", none, none, 2, {"e2e4"}},
        {"   go\tdepth\t3  ", none, none, 3, {}},
        {"wtime 100", 100, none, none, {}}, // the word go may be left out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const UciGo go = ParseUciGo(c.line);
        EXPECT_EQ(go.wtime, c.wtime);
        EXPECT_EQ(go.btime, c.btime);
        EXPECT_EQ(go.depth, c.depth);
        EXPECT_EQ(go.searchmoves, c.searchmoves);
    }
    const UciGo go = ParseUciGo("go nodes -5 movetime -1 mate 99999999999 movestogo 0");
    EXPECT_EQ(go.nodes, 0);
    EXPECT_EQ(go.movetime, 0);
    EXPECT_EQ(go.mate, INT_MAX);
    EXPECT_EQ(go.movestogo, 0);
    EXPECT_EQ(ParseUciGo("go nodes 99999999999999999999999").nodes, LLONG_MAX);
}

TEST(UciTimeControl, MoveTimes) {
    struct Case {
        const char* line;
        int side, moves_made, overhead, expected;
    };
    const Case cases[] = {
        // No increment, no movestogo: 40 moves a control, at least 15 to go.
        {"go wtime 60000 btime 60000", WHITE, 0, 50, 1450},
        {"go wtime 60000 btime 60000", WHITE, 1, 50, 1488},
        {"go wtime 60000 btime 7800", BLACK, 1, 50, 150},
        {"go wtime 60000 btime 60000", WHITE, 20, 50, 2950},
        {"go wtime 60000 btime 60000", WHITE, 30, 50, 3950},
        {"go wtime 60000 btime 60000", WHITE, 39, 50, 3950},
        {"go wtime 60000 btime 60000", WHITE, 40, 50, 1450},
        {"go wtime 300 btime 300", WHITE, 0, 50, 10},
        {"go wtime 300 btime 300", WHITE, 39, 50, 10},
        {"go wtime 5000 btime 5000", BLACK, 30, 50, 283},
        // movestogo.
        {"go wtime 60000 btime 60000 movestogo 10", WHITE, 7, 50, 5950},
        {"go wtime 60000 btime 60000 movestogo 1", WHITE, 7, 50, 29975},
        {"go wtime 300 btime 300 movestogo 1", WHITE, 7, 50, 125},
        {"go wtime 1000 btime 1000 movestogo 1", WHITE, 0, 200, 400},
        {"go wtime 60000 btime 60000 movestogo 0", WHITE, 0, 50, 1450}, // as if not given
        // Increment: a thirtieth of the clock and three quarters of the increment.
        {"go wtime 60000 winc 1000 btime 1 binc 0", WHITE, 12, 50, 2700},
        {"go wtime 60000 winc 1000 btime 1 binc 0", BLACK, 12, 50, 0},
        {"go wtime 1000 winc 2000 btime 1000 binc 2000", WHITE, 0, 50, 475},
        {"go wtime 10000 btime 10000 winc 0 binc 0", WHITE, 0, 50, 200}, // no increment
        // A missing clock of the side to move counts as 0.
        {"go wtime 60000", BLACK, 0, 50, 0},
        {"go btime -5 wtime 100", BLACK, 0, 50, 0},
        // movetime: less the overhead, and within the clock's cap.
        {"go movetime 1000", WHITE, 0, 50, 950},
        {"go movetime 30", WHITE, 0, 50, 10},
        {"go movetime 5", WHITE, 0, 50, 5},
        {"go movetime 5000 wtime 3000 btime 3000", WHITE, 0, 50, 1475},
        {"go movetime 500 wtime 30000 winc 9000 btime 3000", WHITE, 0, 50, 450},
        // No time at all: no limit.
        {"go depth 5", WHITE, 0, 50, MAX_MOVE_TIME},
        {"go infinite", BLACK, 0, 50, MAX_MOVE_TIME},
        {"go", WHITE, 0, 50, MAX_MOVE_TIME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.line << " side " << c.side << " made "
                                          << c.moves_made << " overhead " << c.overhead);
        EXPECT_EQ(UciMoveTime(ParseUciGo(c.line), c.side, c.moves_made, c.overhead), c.expected);
    }
}

TEST(UciTimeControl, WrapperUsesTheGame) {
    ResetEngine();
    UciAllotment(ParseUciGo("go wtime 60000 btime 60000"));
    EXPECT_EQ(max_time, 60000 / 40 - 50);
    PlayLine("e2e4 e7e5"); // the engine's move, then the reply
    UciAllotment(ParseUciGo("go wtime 60000 btime 1"));
    EXPECT_EQ(max_time, 60000 / 39 - 50);
    side = BLACK;
    UciAllotment(ParseUciGo("go wtime 60000 btime 7800"));
    EXPECT_EQ(max_time, 7800 / 39 - 50);
    UciAllotment(ParseUciGo("go wtime 60000 btime -5"));
    EXPECT_EQ(max_time, 0);
    UciAllotment(ParseUciGo("go wtime 60000 btime 60000 movestogo 1"), 0);
    EXPECT_EQ(max_time, 30000);
}

} // namespace
