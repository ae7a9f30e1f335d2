// The start and the loop that the XBoard and UCI front ends share.
#include "shell/protocol.h"

#include <csignal>
#include <cstdio>

#include "search/search.h"
#include "shell/input.h"
#include "textio/notation.h"
#include "position/state.h"
#include "common/frontend.h"
#include "shell/searchsettings.h"
#include "shell/config.h"

namespace {

// In milliseconds: three minutes a move until a command sets another time.
constexpr int DEFAULT_MOVE_TIME = 180000;

} // namespace

void StartProtocol(UrgencyRule rule) {
    side = WHITE;
    ComputerSide = COMPUTER_NONE;
    max_time = DEFAULT_MOVE_TIME;
    std::signal(SIGINT, SIG_IGN);
    StartInputReader(rule);
}

void WakeSearch() {
    // Relaxed order makes only this flag visible to the reading thread; it orders no other write
    // made beside it.
    TheSignals.input_waiting.store(true, std::memory_order_relaxed);
}

void RunProtocol(TurnPredicate engines_turn, EngineTurnFunction engine_turn, LineHandler handle) {
    std::string line;
    bool catch_up = false; // commands that stopped a search are handled first
    for (;;) {
        // After an abandoned search, waiting input goes before the engine's turn; once none waits,
        // the engine thinks again.
        if (engines_turn() && !(catch_up && InputWaiting())) {
            catch_up = !engine_turn();
            continue;
        }
        // Drops the flag once the waiting lines have run out, so that a line arriving later does
        // not hold back the engine's turn.
        catch_up = catch_up && InputWaiting();
        const LineRead got = NextInputLine(&line);
        if (got == LineRead::End || !handle(got, line)) return;
    }
}

void PrintPvLine(const LINE* line, bool mark) {
    for (int i = 0; i < line->length; ++i)
        std::printf(i == 0 && mark ? "%s! " : "%s ", TranslateMoves(&line->moves[i]));
    std::printf("\n");
}
