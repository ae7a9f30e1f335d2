// The millisecond clock and the time limit of a root search.
#include "common/clock.h"
#include "search/search.h"

int start_time = 0;
int stop_time = 0;

int SearchOverrun = 0;

namespace {
// The search stops itself this long before its time is up.
constexpr int STOP_MARGIN_MS = 100;
// The light search and quiescence give up this long after the stop time.
constexpr int OVERRUN_LIMIT_MS = 1000;

bool overrun_limit_armed = false;

// a - b on the wrapping 32-bit clock.
inline int32_t Elapsed(int a, int b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
} // namespace

void InitTime() {
    start_time = GetMillisecs();
    stop_time =
        static_cast<int>(static_cast<uint32_t>(start_time) + static_cast<uint32_t>(max_time));
}

int CheckTime() {
    // Compared as a difference, so the answer holds across the clock's wrap.
    return Elapsed(GetMillisecs(), stop_time) >= -STOP_MARGIN_MS ? 1 : 0;
}

void ArmOverrunLimit(bool armed) {
    overrun_limit_armed = armed;
    SearchOverrun = 0;
}

void CheckOverrun() {
    if (overrun_limit_armed && Elapsed(GetMillisecs(), stop_time) > OVERRUN_LIMIT_MS)
        SearchOverrun = 1;
}
