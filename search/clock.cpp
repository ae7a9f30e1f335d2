// The millisecond clock and the limits of a running search: its time, its node
// count, and the stop requests that arrive through the input.
#include "common/clock.h"
#include "search/search.h"
#include "search/threads.h"

constinit thread_local SearchState TheSearch;
SearchSignals TheSignals;

constinit thread_local SearchPhase Phase = SearchPhase::Idle;

namespace {
// The search stops itself this long before its allotment is up.
constexpr int STOP_MARGIN_MS = 100;
// A fixed time per move is used up to this margin.
constexpr int MOVETIME_MARGIN_MS = 5;
// The light searches before the iterations may run this long past the hard limit.
constexpr int ORDERING_GRACE_MS = 1000;

// a - b on the wrapping 32-bit clock.
inline int32_t Elapsed(int a, int b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline int After(int start, int ms) {
    return static_cast<int>(static_cast<uint32_t>(start) + static_cast<uint32_t>(ms));
}

// Sets the stop time from the limits, counted from start.
void ArmClock(int start) {
    const SearchLimits& limits = TheSearch.limits;
    TheSearch.timed = !limits.infinite && !limits.ponder;
    TheSearch.clock_start = start;
    if (limits.movetime_ms > 0) {
        const int usable = limits.movetime_ms > 2 * MOVETIME_MARGIN_MS
                               ? limits.movetime_ms - MOVETIME_MARGIN_MS + STOP_MARGIN_MS
                               : limits.movetime_ms / 2 + STOP_MARGIN_MS;
        TheSearch.stop_time = After(start, usable);
    } else {
        TheSearch.stop_time = After(start, limits.allotment_ms);
    }
    TheSearch.hard_stop_time = After(start, limits.hard_limit_ms);
}
} // namespace

void InitTime() {
    TheSearch.next_poll = 0;
    TheSearch.start_time = GetMillisecs();
    ArmClock(TheSearch.start_time);
}

int CheckTime() {
    if (!TheSearch.timed) return 0;
    // Compared as a difference, so the answer holds across the clock's wrap.
    return Elapsed(GetMillisecs(), TheSearch.stop_time) >= -STOP_MARGIN_MS ? 1 : 0;
}

void PollSearch() {
    TheSearch.next_poll = TheSearch.g_nodes + POLL_INTERVAL_NODES;
    // A helper shows its count and keeps the node limit of all threads: the
    // clock, the other limits and the input are the main thread's.
    if (TheSearch.published_nodes) {
        TheSearch.published_nodes->store(TheSearch.g_nodes, std::memory_order_relaxed);
        if (TheSearch.limits.nodes != 0 && ShownSearchNodes() >= TheSearch.limits.nodes)
            RequestStop();
        return;
    }
    ShowMainThreadNodes(TheSearch.g_nodes);
    PollInput();
    // The light searches that order the root take milliseconds, and cut short they
    // would leave it unordered: only a stop, or a clock long past its hard limit
    // (a board crowded with queens), ends them.
    const bool ordering = Phase == SearchPhase::Ordering;
    if (!ordering && TheSearch.limits.nodes != 0 && SearchNodes() >= TheSearch.limits.nodes)
        RequestStop();
    if (CheckTime()) {
        TheSearch.TimeIsUp = 1;
        // The danger extension runs on past the time, but not past the hard limit.
        if (TheSearch.limits.hard_limit_ms > 0 &&
            Elapsed(GetMillisecs(), TheSearch.hard_stop_time) >=
                (ordering ? ORDERING_GRACE_MS : -STOP_MARGIN_MS))
            RequestStop();
    }
}

void PollInput() {
    if (TheSignals.input_waiting.load(std::memory_order_relaxed) && TheSearch.reporter) {
        TheSignals.input_waiting.store(false, std::memory_order_relaxed);
        TheSearch.reporter->PollInput();
    }
}

void RequestStop() {
    TheSignals.stop.store(true, std::memory_order_relaxed);
}

void PonderHit() {
    TheSearch.limits.ponder = false;
    ArmClock(GetMillisecs());
}

void PonderHit(const SearchLimits& timed) {
    SearchLimits& limits = TheSearch.limits;
    limits.allotment_ms = timed.allotment_ms;
    limits.hard_limit_ms = timed.hard_limit_ms;
    limits.movetime_ms = timed.movetime_ms;
    PonderHit();
}

int SearchElapsed() {
    return Elapsed(GetMillisecs(), TheSearch.start_time);
}

int ClockElapsed() {
    return Elapsed(GetMillisecs(), TheSearch.clock_start);
}
