// Console play on standard input after the play set-up: the first byte picks the
// engine's side (White, Black or none), the rest is what the user types. Every
// game end, and the end of input, ends the program with its message.
#include "position/position.h"
#include "common/frontend.h"
#include "shell/config.h"
#include "shell/frontends.h"
#include "tests/fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FuzzNewInput();
    const int sides[3] = {WHITE, BLACK, COMPUTER_NONE};
    ComputerSide = sides[data[0] % 3];
    Xoutput = OUTPUT_CONSOLE;
    StdinFrom input(data + 1, size - 1);
    Require(!RunsToEnd([] { Play(); }), "console play ends only through a fatal message");
    Require(mv_stack_p <= MAX_GAME_MOVES, "the game fits the stacks");
    RequireConsistentPosition("after console play");
    return 0;
}
