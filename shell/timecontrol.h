// Time for the engine's next move under the two protocols.
//
// Three layers:
//  - MoveAllotment: the one rule that turns a clock reading into the time of a
//    move. Pure.
//  - Readers of the protocol lines (ParseXboardLevel, ParseXboardSt,
//    ParseXboardClock, ParseUciGo) and the protocol allotments (XboardMoveTime,
//    UciMoveTime). Pure: they read only their arguments.
//  - Thin wrappers for today's front ends (XboardLevel, XboardTime, XboardOtim,
//    XboardSt, UciAllotment) that read the game from the globals, set max_time
//    and trace it.
//
// What an allotment means: max_time, the time from the start of the root search
// (InitTime) to its return. The search's own stop margin lies INSIDE it: today the
// search stops itself STOP_MARGIN_MS = 100 ms before start + max_time
// (search/clock.cpp, CheckTime), so it normally returns 80-100 ms early. The
// allotment does not count on that margin: it is the most the search may take,
// and the move overhead (the time of reading, answering and the interface's
// round trip, outside the search) is kept out of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

// No move is given more than a day, so that the clock arithmetic of the search
// stays within an int whatever a peer sends. MoveAllotment and UciMoveTime give
// this figure for "no time limit".
constexpr int MAX_MOVE_TIME = 24 * 60 * 60 * 1000;
// Clock readings and control times are held within this (about 11.5 days).
constexpr int MAX_CLOCK_MS = 1000000000;

// Time lost per move outside the search: reading the command, printing the move,
// the interface's and an adapter's (polyglot's) round trip. A UCI front end offers
// it as the option "Move Overhead" (spin, default 50, min 0, max 5000).
constexpr int DEFAULT_MOVE_OVERHEAD_MS = 50;
constexpr int MAX_MOVE_OVERHEAD_MS = 5000;
// The least time given to a move while the clock can bear it.
constexpr int MIN_MOVE_TIME_MS = 10;
// Moves the clock must last when the control gives no count (sudden death and
// increment games).
constexpr int DEFAULT_MOVES_TO_GO = 30;

// ---------------------------------------------------------------- the rule

struct ClockReading {
    int time_left_ms = 0; // on the engine's clock now, before its move
    int increment_ms = 0; // added to it after each of its moves
    int moves_to_go = 0;  // moves until the clock is filled again; 0: never
};

// The time the search may use for the next move, in milliseconds:
//   usable = time_left - overhead
//   target = time_left / moves_to_go - overhead + 3/4 of the increment
//            (moves_to_go 0 counts as DEFAULT_MOVES_TO_GO; each move to go loses
//            the overhead besides its search)
//   result = target held within [floor, usable / 2], where
//            floor = MIN_MOVE_TIME_MS, or usable when less, and 0 when the clock
//            is already under the overhead.
// So no move ever plans more than half of what the clock can still bear, the
// last move of a control included, and the increment is spent only while the
// clock covers it. A move that starts with more than the overhead on the clock
// cannot run it out, even when its search takes all of its allotment.
int MoveAllotment(const ClockReading& clock, int overhead_ms = DEFAULT_MOVE_OVERHEAD_MS);

// ---------------------------------------------------------------- XBoard

// A time control as "level MPS BASE INC" gives it.
struct XboardControl {
    int moves_per_control = 40; // 0: the base lasts the whole game
    int base_ms = 0;
    int increment_ms = 0;
};

// "level MPS BASE INC": MPS a count, digits alone (0: no moves per control), BASE
// minutes or minutes:seconds ("5", "0:30", "1:05", a fraction allowed in each),
// INC seconds with an optional fraction ("0", "12", "0.5"); no sign anywhere.
// False for anything else, and *control is then untouched. Values beyond
// MAX_CLOCK_MS are held at it.
bool ParseXboardLevel(const char* line, XboardControl* control);
// "st SECONDS" (a fraction allowed): a fixed time per move. False for garbage.
bool ParseXboardSt(const char* line, int* ms);
// "time CENTISECONDS" or "otim CENTISECONDS" (the word given): the clock in
// milliseconds, held within 0..MAX_CLOCK_MS. False for garbage.
bool ParseXboardClock(const char* line, const char* word, int* ms);

// The XBoard clock of one game.
struct XboardClock {
    XboardControl control;
    bool level_given = false; // a level arrived in this session
    int fixed_ms = 0;         // st: > 0 fixes the time of every move
    int engine_ms = -1;       // the last "time" of this game; -1 before the first
    int opponent_ms = -1;     // the last "otim" of this game; -1 before the first
    int overhead_ms = DEFAULT_MOVE_OVERHEAD_MS;
};

// "new": the readings of the last game are forgotten. The level and st stay, as
// the protocol has them stay until the interface changes them.
void XboardNewGame(XboardClock* clock);
// The time for the engine's next move, when it has made moves_made moves since
// the game's set-up (at the engine's turn: mv_stack_p / 2). The clock is the last
// "time" of this game, or the level's base before the first. With MPS > 0 the
// moves to go are MPS - moves_made % MPS. Under st: st - overhead, and no more
// than the clock's allotment when a "time" came. -1 when neither a level, a st
// nor a time arrived: nothing to go by.
int XboardMoveTime(const XboardClock& clock, int moves_made);

// Wrappers for today's XBoard loop: each reads its line into the clock and sets
// max_time from XboardMoveTime (unchanged when that gives -1), counting the moves
// the engine has made before its next move from mv_stack_p, side and ComputerSide.
// An unreadable line changes nothing, and they return false for it. XboardTime
// also traces max_time.
bool XboardLevel(XboardClock* clock, const char* line);
bool XboardSt(XboardClock* clock, const char* line);
bool XboardTime(XboardClock* clock, const char* line);
bool XboardOtim(XboardClock* clock, const char* line);

// ---------------------------------------------------------------- UCI

// Every limit of a "go" line; a limit not on the line stays empty. Times and
// counts below zero are held at 0, larger ones at MAX_CLOCK_MS (times) or
// INT_MAX (depth, mate, movestogo); nodes at 0..INT64_MAX.
struct UciGo {
    std::optional<int> wtime, btime, winc, binc; // milliseconds
    std::optional<int> movestogo;
    std::optional<int> movetime; // milliseconds
    std::optional<int> depth;
    std::optional<long long> nodes;
    std::optional<int> mate; // moves
    bool infinite = false;
    bool ponder = false;
    // Move texts after "searchmoves" (anything shaped like e2e4 or e7e8q), as
    // given; the list ends at the next keyword. Not checked against the position.
    std::vector<std::string> searchmoves;
    // Each keyword whose value is missing or not a number, with that value
    // ("movetime 1000.0"): the limit is not applied.
    std::vector<std::string> unreadable;

    // Whether the line gives a clock: wtime or btime.
    bool Timed() const { return wtime.has_value() || btime.has_value(); }
};

// Reads the words of a "go" line (the word "go" itself may lead). A keyword whose
// value is missing or not a number is not applied and is listed in unreadable;
// unknown words are ignored.
UciGo ParseUciGo(const char* line);

// The time of the move for side_to_move (WHITE or BLACK), which has made
// moves_made moves since the set-up (mv_stack_p / 2 at the go):
//  - with a clock (wtime or btime; the other side's time, if missing, counts as
//    0): MoveAllotment with the side's time and increment and moves to go =
//    movestogo when given; otherwise, with an increment, 0 (DEFAULT_MOVES_TO_GO);
//    otherwise the old rule of 40 moves a control, 40 - moves_made % 40, but
//    never fewer than 15, since a UCI clock without movestogo is not refilled;
//  - movetime: movetime - overhead (at least MIN_MOVE_TIME_MS, or movetime when
//    less), and with a clock no more than MoveAllotment's cap (half of what the
//    clock can bear);
//  - neither: MAX_MOVE_TIME, no time limit (depth, nodes, mate, infinite and
//    ponder are the caller's to apply).
int UciMoveTime(const UciGo& go, int side_to_move, int moves_made,
                int overhead_ms = DEFAULT_MOVE_OVERHEAD_MS);
// Wrapper for today's UCI loop: max_time from UciMoveTime for `side` and
// mv_stack_p / 2, traced.
void UciAllotment(const UciGo& go, int overhead_ms = DEFAULT_MOVE_OVERHEAD_MS);
