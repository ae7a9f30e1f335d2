// Time controls: XBoard's level and time commands and UCI's go clock times.
#include "shell/timecontrol.h"

#include <cstdio>
#include <cstring>

#include "position/state.h"
#include "search/state.h"
#include "shell/config.h"
#include "shell/lineinput.h"

namespace {

constexpr int UCI_MOVES_PER_CONTROL = 40;
// When the control's moves are used up, a thirtieth of the clock.
constexpr int FALLBACK_MOVES_LEFT = 30;
// With no moves per control: past this move number an increment game plays on its
// increment, and a sudden-death game on a twentieth of its clock.
constexpr int INCREMENT_ONLY_AFTER = 70;
constexpr int SUDDEN_DEATH_AFTER = 110;
constexpr int SUDDEN_DEATH_SHARE = 20;

void SetMaxTime(long long ms) {
    if (ms < 0) ms = 0;
    if (ms > MAX_MOVE_TIME) ms = MAX_MOVE_TIME;
    max_time = static_cast<int>(ms);
}

void TraceMaxTime() {
    char msg[64];
    std::snprintf(msg, sizeof msg, "???? max_time=%d\n", max_time);
    if (IsTraced) trace(msg);
}

// The number after the command word, as "time %d" reads it.
bool NumberAfterWord(const char* line, const char* word, int* value) {
    while (*line == ' ' || *line == '\t') ++line;
    const std::size_t n = std::strlen(word);
    if (std::strncmp(line, word, n) != 0) return false;
    line += n;
    return ReadNumber(&line, value);
}

// Clock divided among the moves left in the control.
long long ShareOfClock(long long clock_ms, int moves_per_control, int move_number,
                       int control_start) {
    const long long moves_left =
        moves_per_control - (static_cast<long long>(move_number) - control_start) / 2;
    return moves_left > 0 ? clock_ms / moves_left : clock_ms / FALLBACK_MOVES_LEFT;
}

} // namespace

void XboardLevel(XboardClock* clock, const char* line) {
    int* const fields[] = {&clock->moves_per_control, &clock->base_minutes,
                           &clock->increment_seconds};
    while (*line == ' ' || *line == '\t') ++line;
    if (std::strncmp(line, "level", 5) == 0) {
        const char* p = line + 5;
        for (int* field : fields)
            if (!ReadNumber(&p, field)) break;
    }
    const long long base_ms = clock->base_minutes * 60000LL;
    if (clock->moves_per_control != 0)
        SetMaxTime(base_ms / clock->moves_per_control);
    else if (clock->increment_seconds != 0)
        SetMaxTime(base_ms / 40 + clock->increment_seconds * 1000LL);
    else
        SetMaxTime(base_ms / 80);
}

void XboardTime(XboardClock* clock, const char* line) {
    if (ComputerSide == WHITE)
        clock->move_number = mv_stack_p + 1;
    else if (ComputerSide == BLACK)
        clock->move_number = mv_stack_p;

    int centis = 0;
    const bool have_clock = NumberAfterWord(line, "time", &centis);
    if (clock->moves_per_control != 0) {
        if (clock->move_number != 0 && clock->move_number % (2LL * clock->moves_per_control) == 0)
            clock->control_start = clock->move_number;
        // An unreadable clock leaves the time as it was.
        if (have_clock)
            SetMaxTime(ShareOfClock(centis * 10LL, clock->moves_per_control, clock->move_number,
                                    clock->control_start));
    } else if (clock->increment_seconds != 0) {
        if (clock->move_number > INCREMENT_ONLY_AFTER)
            SetMaxTime(clock->increment_seconds * 1000LL);
    } else if (clock->move_number > SUDDEN_DEATH_AFTER && have_clock) {
        SetMaxTime(centis * 10LL / SUDDEN_DEATH_SHARE);
    }
    TraceMaxTime();
}

UciClock ParseUciGo(const char* line) {
    UciClock c;
    const char* p = line;
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        const char* word = p;
        while (*p && *p != ' ' && *p != '\t') ++p;
        const std::size_t len = static_cast<std::size_t>(p - word);
        int* target = nullptr;
        if (len == 5 && std::strncmp(word, "wtime", 5) == 0) target = &c.wtime;
        if (len == 5 && std::strncmp(word, "btime", 5) == 0) target = &c.btime;
        if (target && ReadNumber(&p, target)) c.timed = true;
    }
    return c;
}

void UciAllotment(const UciClock& clock, int* control_start) {
    const int available = side == WHITE ? clock.wtime : clock.btime;
    const int move_number = side == WHITE ? mv_stack_p + 1 : mv_stack_p;
    if (move_number != 0 && move_number % (2 * UCI_MOVES_PER_CONTROL) == 0)
        *control_start = move_number;
    SetMaxTime(ShareOfClock(available, UCI_MOVES_PER_CONTROL, move_number, *control_start));
    TraceMaxTime();
}
