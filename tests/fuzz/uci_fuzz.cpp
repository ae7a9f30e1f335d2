// Whole UCI sessions on standard input, from the line after "uci" to the end of
// input; every engine move is a shallow search. Bad input of any kind is refused
// and the session goes on: nothing may end it but its end or "quit".
#include "position/position.h"
#include "common/frontend.h"
#include "shell/frontends.h"
#include "tests/fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzNewInput();
    Xoutput = OUTPUT_UCI;
    StdinFrom input(data, size);
    Require(RunsToEnd([] { uci(); }), "the UCI loop never ends the program");
    Require(mv_stack_p <= MAX_GAME_MOVES, "the game fits the stacks");
    RequireConsistentPosition("after a UCI session");
    return 0;
}
