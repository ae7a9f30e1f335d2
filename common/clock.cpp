/*
 * Cuts a steady clock's milliseconds to 32 bits, so changes of the system time don't disturb
 * differences.
 */
#include "common/clock.h"

#include <chrono>
#include <cstdint>

int GetMillisecs() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    return static_cast<int>(static_cast<uint32_t>(ms));
}
