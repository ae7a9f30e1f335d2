// The millisecond clock.
#pragma once

// A 32-bit millisecond clock that wraps; only differences between readings count.
int GetMillisecs();
