// Time controls: the allotment rule, XBoard's level, st, time and otim, and the
// limits of UCI's go.
#include "shell/timecontrol.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "common/text.h"
#include "position/position.h"
#include "position/state.h"
#include "common/frontend.h"
#include "shell/searchsettings.h"
#include "shell/config.h"

namespace {

// The old UCI rule: the clock lasts 40 moves, then is thought to be refilled.
constexpr int UCI_MOVES_PER_CONTROL = 40;
// A UCI clock without movestogo is never refilled: the rule above plans for at
// least this many moves.
constexpr int UCI_MIN_MOVES_TO_GO = 15;
// The share of the increment a move spends: three quarters.
constexpr int INCREMENT_SHARE_NUM = 3, INCREMENT_SHARE_DEN = 4;
// No move plans more than this share of what the clock can bear: a half.
constexpr int CAP_DEN = 2;
// XBoard gives its times in minutes and seconds.
constexpr long long MS_PER_SECOND = 1000, MS_PER_MINUTE = 60 * MS_PER_SECOND;

// Takes and returns long long, so that callers can add and multiply first and narrow to int only
// after the result is held in range.
long long Clamp(long long v, long long lo, long long hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

void SetMaxTime(long long ms) {
    max_time = static_cast<int>(Clamp(ms, 0, MAX_MOVE_TIME));
}

void TraceMaxTime() {
    char msg[64];
    std::snprintf(msg, sizeof msg, "???? max_time=%d\n", max_time);
    if (IsTraced) trace(msg);
}

// A time of scale milliseconds a unit, a fraction allowed ("1:30.5", "0.5"),
// held within a clock.
bool ReadClockTime(std::string_view text, long long scale, long long* ms) {
    return ReadDecimal(text, scale, 0, MAX_CLOCK_MS, ms);
}

// BASE of a level: minutes, or minutes:seconds.
bool ReadBase(const std::string& word, long long* ms) {
    // Without a colon, find gives npos and substr below takes the whole word as minutes. "1:30"
    // gives 60000 + 30000 = 90000 ms.
    const std::size_t colon = word.find(':');
    long long minutes = 0, seconds = 0;
    if (!ReadClockTime(word.substr(0, colon), MS_PER_MINUTE, &minutes)) return false;
    // A second colon is refused, and so is an unreadable seconds part. *ms is written only after
    // both parts have been read.
    if (colon != std::string::npos &&
        (word.find(':', colon + 1) != std::string::npos ||
         !ReadClockTime(word.substr(colon + 1), MS_PER_SECOND, &seconds)))
        return false;
    *ms = Clamp(minutes + seconds, 0, MAX_CLOCK_MS);
    return true;
}

// The moves the engine has made before its next move in today's XBoard loop: at
// its own turn mv_stack_p / 2, one ply later when the interface is to move.
int XboardMovesMade() {
    // Both cases count the same moves: at ply 10 with the engine to move, 10 / 2 = 5; at ply 9
    // with the interface to move, (9 + 1) / 2 = 5.
    return (GamePly() + (side == ComputerSide ? 0 : 1)) / 2;
}

void SetXboardMaxTime(const XboardClock& clock) {
    const int ms = XboardMoveTime(clock, XboardMovesMade());
    // A negative time means there is nothing to go by, and max_time keeps its value; 0 is a real
    // allotment and is set.
    if (ms >= 0) SetMaxTime(ms);
}

bool IsMoveText(const std::string& w) {
    auto file = [](char c) { return c >= 'a' && c <= 'h'; };
    auto rank = [](char c) { return c >= '1' && c <= '8'; };
    if (w.size() != 4 && w.size() != 5) return false;
    if (!file(w[0]) || !rank(w[1]) || !file(w[2]) || !rank(w[3])) return false;
    // The fifth letter, when there is one, must be a lower-case promotion piece: "e7e8q" passes,
    // "e7e8Q" does not.
    return w.size() == 4 || std::strchr("nbrq", w[4]) != nullptr;
}

} // namespace

// ---------------------------------------------------------------- the rule

int MoveAllotment(const ClockReading& clock, int overhead_ms) {
    // All three readings are held in range before any arithmetic, so negative input counts as 0
    // and the sums below cannot overflow.
    const long long time_left = Clamp(clock.time_left_ms, 0, MAX_CLOCK_MS);
    const long long increment = Clamp(clock.increment_ms, 0, MAX_CLOCK_MS);
    const long long overhead = Clamp(overhead_ms, 0, MAX_MOVE_OVERHEAD_MS);
    const long long moves = clock.moves_to_go > 0 ? clock.moves_to_go : DEFAULT_MOVES_TO_GO;

    const long long usable = time_left - overhead;
    // With nothing left after the overhead, the floor must not apply either, so the answer is 0 at
    // once.
    if (usable <= 0) return 0;
    // Each move to go loses the overhead besides its search.
    const long long target =
        time_left / moves - overhead + increment * INCREMENT_SHARE_NUM / INCREMENT_SHARE_DEN;
    // Example: 60000 ms left, 1000 increment, no move count and 50 overhead give a target of 60000
    // / 30 - 50 + 750 = 2700, well under the cap of 59950 / 2 = 29975, so the move gets 2700.
    const long long cap = usable / CAP_DEN;
    const long long floor = usable < MIN_MOVE_TIME_MS ? usable : MIN_MOVE_TIME_MS;
    long long ms = target < cap ? target : cap;
    // The target can be negative: 1000 ms for 30 moves with 50 overhead gives 33 - 50 = -17, which
    // is raised to 10. Coming after the cap, the floor wins where the two cross, below 20 ms
    // usable.
    if (ms < floor) ms = floor;
    return static_cast<int>(Clamp(ms, 0, MAX_MOVE_TIME));
}

// ---------------------------------------------------------------- XBoard

bool ParseXboardLevel(const char* line, XboardControl* control) {
    // Everything is read into locals first, so that a line failing halfway leaves *control as it
    // was. Words after the fourth are ignored.
    const std::vector<std::string> w = Words(line);
    if (w.size() < 4 || w[0] != "level") return false;
    int mps = 0;
    long long base = 0, increment = 0;
    if (!ReadCount(w[1], 0, INT_MAX, &mps)) return false;
    if (!ReadBase(w[2], &base) || !ReadClockTime(w[3], MS_PER_SECOND, &increment)) return false;
    control->moves_per_control = mps;
    control->base_ms = static_cast<int>(base);
    control->increment_ms = static_cast<int>(increment);
    return true;
}

bool ParseXboardSt(const char* line, int* ms) {
    const std::vector<std::string> w = Words(line);
    long long v = 0;
    if (w.size() < 2 || w[0] != "st" || !ReadClockTime(w[1], MS_PER_SECOND, &v)) return false;
    *ms = static_cast<int>(v);
    return true;
}

bool ParseXboardClock(const char* line, const char* word, int* ms) {
    const std::vector<std::string> w = Words(line);
    int centis = 0;
    // The limit is in centiseconds, so that the product below stays within MAX_CLOCK_MS and an
    // int: 6000 becomes 60000 ms.
    if (w.size() < 2 || w[0] != word || !ReadWholeNumber(w[1], 0, MAX_CLOCK_MS / 10, &centis))
        return false;
    *ms = centis * 10;
    return true;
}

void XboardNewGame(XboardClock* clock) {
    // -1 and not 0, since 0 is a valid reading; XboardMoveTime then falls back on the level's
    // base.
    clock->engine_ms = -1;
    clock->opponent_ms = -1;
}

int XboardMoveTime(const XboardClock& clock, int moves_made) {
    const XboardControl& c = clock.control;
    if (!clock.level_given && clock.fixed_ms <= 0 && clock.engine_ms < 0) return -1;
    ClockReading reading;
    reading.time_left_ms = clock.engine_ms >= 0 ? clock.engine_ms : c.base_ms;
    reading.increment_ms = c.increment_ms;
    if (c.moves_per_control > 0) {
        const int made = moves_made > 0 ? moves_made : 0;
        // With 40 moves per control, 39 made leave 1, and 40 made start a new control with 40 to
        // go. The result is never 0, which would mean a clock that is not refilled.
        reading.moves_to_go = c.moves_per_control - made % c.moves_per_control;
    }
    // Example: st of 5000 ms with 50 overhead gives 4950; if the clock shows 6000, the cap is 5950
    // / 2 = 2975 and wins.
    if (clock.fixed_ms > 0) {
        // st: the move's own time less the overhead; a clock, when reported, caps it.
        long long ms = clock.fixed_ms - static_cast<long long>(clock.overhead_ms);
        const long long floor =
            clock.fixed_ms < MIN_MOVE_TIME_MS ? clock.fixed_ms : MIN_MOVE_TIME_MS;
        // Keeps a short st from being eaten by the overhead: 30 - 50 = -20 becomes 10, while an st
        // of 5 ms stays 5.
        if (ms < floor) ms = floor;
        if (clock.engine_ms >= 0) {
            // With one move to go the target is at least the whole usable time, so the cap
            // decides.
            reading.moves_to_go = 1; // the allotment's cap: half of what the clock bears
            const int cap = MoveAllotment(reading, clock.overhead_ms);
            if (ms > cap) ms = cap;
        }
        return static_cast<int>(Clamp(ms, 0, MAX_MOVE_TIME));
    }
    return MoveAllotment(reading, clock.overhead_ms);
}

bool XboardLevel(XboardClock* clock, const char* line) {
    if (!ParseXboardLevel(line, &clock->control)) return false;
    clock->level_given = true;
    clock->fixed_ms = 0; // a level replaces st
    // Applied at once, so the new control already counts for the next move, before any "time"
    // line.
    SetXboardMaxTime(*clock);
    return true;
}

bool XboardSt(XboardClock* clock, const char* line) {
    int ms = 0;
    if (!ParseXboardSt(line, &ms)) return false;
    // Takes precedence over the level while above 0. "st 0" stores 0 and so hands the timing back
    // to the level or the clock.
    clock->fixed_ms = ms;
    SetXboardMaxTime(*clock);
    return true;
}

bool XboardTime(XboardClock* clock, const char* line) {
    int ms = 0;
    const bool ok = ParseXboardClock(line, "time", &ms);
    if (ok) {
        clock->engine_ms = ms;
        SetXboardMaxTime(*clock);
    }
    // Traced for an unreadable line too; it then shows the unchanged value.
    TraceMaxTime();
    return ok;
}

bool XboardOtim(XboardClock* clock, const char* line) {
    int ms = 0;
    if (!ParseXboardClock(line, "otim", &ms)) return false;
    // Only recorded: the opponent's clock has no part in XboardMoveTime, so max_time is not set
    // again.
    clock->opponent_ms = ms;
    return true;
}

// ---------------------------------------------------------------- UCI

UciGo ParseUciGo(const char* line) {
    UciGo go;
    const std::vector<std::string> w = Words(line);
    bool in_searchmoves = false;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const std::string& word = w[i];
        // These point at the field the keyword fills, so one branch below serves all of them; they
        // differ only in the upper limit. A keyword given twice keeps its last readable value.
        std::optional<int>* time = nullptr;
        std::optional<int>* count = nullptr;
        if (word == "wtime") time = &go.wtime;
        if (word == "btime") time = &go.btime;
        if (word == "winc") time = &go.winc;
        if (word == "binc") time = &go.binc;
        if (word == "movetime") time = &go.movetime;
        if (word == "movestogo") count = &go.movestogo;
        if (word == "depth") count = &go.depth;
        if (word == "mate") count = &go.mate;
        const bool keyword = time || count || word == "nodes" || word == "infinite" ||
                             word == "ponder" || word == "searchmoves" || word == "go";
        // Inside the list, a word that is neither a keyword nor shaped like a move is dropped
        // without ending the list.
        if (in_searchmoves && !keyword) {
            if (IsMoveText(word)) go.searchmoves.push_back(word);
            continue;
        }
        in_searchmoves = false;
        long long v = 0;
        const bool number_follows = i + 1 < w.size();
        if (time || count) {
            const long long hi = time ? MAX_CLOCK_MS : INT_MAX;
            if (number_follows && ReadWholeNumber(w[i + 1], 0, hi, &v)) {
                *(time ? time : count) = static_cast<int>(v);
                // Steps over the value only when it was read. Otherwise the next word is looked at
                // again as a possible keyword: "wtime btime 5000" lists "wtime btime" as
                // unreadable and still sets btime.
                ++i;
            } else {
                go.unreadable.push_back(number_follows ? word + " " + w[i + 1] : word);
            }
        } else if (word == "nodes") {
            if (number_follows && ReadWholeNumber(w[i + 1], 0, LLONG_MAX, &v)) {
                go.nodes = v;
                ++i;
            } else {
                go.unreadable.push_back(number_follows ? word + " " + w[i + 1] : word);
            }
        } else if (word == "infinite") {
            go.infinite = true;
        } else if (word == "ponder") {
            go.ponder = true;
        } else if (word == "searchmoves") {
            in_searchmoves = true;
        }
    }
    return go;
}

int UciMoveTime(const UciGo& go, int side_to_move, int moves_made, int overhead_ms) {
    const bool white = side_to_move == WHITE;
    const long long overhead = Clamp(overhead_ms, 0, MAX_MOVE_OVERHEAD_MS);
    // Starts at no limit; movetime replaces it, and a clock can then only lower it.
    long long ms = MAX_MOVE_TIME;
    if (go.movetime) {
        const long long movetime = *go.movetime;
        const long long floor = movetime < MIN_MOVE_TIME_MS ? movetime : MIN_MOVE_TIME_MS;
        ms = movetime - overhead;
        if (ms < floor) ms = floor;
    }
    if (go.Timed()) {
        ClockReading reading;
        reading.time_left_ms = (white ? go.wtime : go.btime).value_or(0);
        reading.increment_ms = (white ? go.winc : go.binc).value_or(0);
        const int made = moves_made > 0 ? moves_made : 0;
        if (go.movestogo && *go.movestogo > 0) {
            reading.moves_to_go = *go.movestogo;
        } else if (reading.increment_ms > 0) {
            // Leaves the count to MoveAllotment, which takes DEFAULT_MOVES_TO_GO for 0.
            reading.moves_to_go = 0;
        } else {
            // After 5 moves 35 are left and used; after 30 only 10 are left, so 15 is used.
            const int left = UCI_MOVES_PER_CONTROL - made % UCI_MOVES_PER_CONTROL;
            reading.moves_to_go = left > UCI_MIN_MOVES_TO_GO ? left : UCI_MIN_MOVES_TO_GO;
        }
        if (go.movetime) {
            // Example: movetime 5000 with 4000 on the clock and 50 overhead gives 4950 at first,
            // then the cap of 3950 / 2 = 1975.
            reading.moves_to_go = 1; // only the cap limits a movetime
            reading.increment_ms = 0;
        }
        const long long clock_ms = MoveAllotment(reading, static_cast<int>(overhead));
        if (clock_ms < ms) ms = clock_ms;
    }
    return static_cast<int>(Clamp(ms, 0, MAX_MOVE_TIME));
}

void UciAllotment(const UciGo& go, int overhead_ms) {
    // Halving the ply count rounds down, which fits either side to move: at ply 7 Black has made 3
    // moves.
    SetMaxTime(UciMoveTime(go, side, GamePly() / 2, overhead_ms));
    TraceMaxTime();
}
