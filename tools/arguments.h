// The number arguments of the tools.
#pragma once

#include <climits>

#include "common/text.h"

// A number argument within lo..hi, read by the engine's one rule (common/text.h).
// Unlike the engine, a tool refuses a number beyond its range rather than hold it:
// a mistyped figure gets the usage, not a run of some other size.
inline bool ReadArgument(const char* text, long long lo, long long hi, long long* value) {
    long long v = 0;
    if (!ReadWholeNumber(text, LLONG_MIN, LLONG_MAX, &v) || v < lo || v > hi) return false;
    *value = v;
    return true;
}
