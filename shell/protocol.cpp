// The start and the loop that the XBoard and UCI front ends share.
#include "shell/protocol.h"

#include <csignal>

#include "position/state.h"
#include "search/state.h"
#include "shell/config.h"

namespace {

constexpr int DEFAULT_MOVE_TIME = 180000;

} // namespace

void StartProtocol() {
    side = WHITE;
    ComputerSide = COMPUTER_NONE;
    max_time = DEFAULT_MOVE_TIME;
    std::signal(SIGINT, SIG_IGN);
}

void RunProtocol(void (*engine_turn)(), LineHandler handle) {
    std::string line;
    for (;;) {
        if (side == ComputerSide) {
            engine_turn();
            continue;
        }
        const LineRead got = ReadProtocolLine(&line);
        if (got == LineRead::End || !handle(got, line)) return;
    }
}
