// Whole XBoard sessions on standard input, from the line after "xboard" to the
// end of input; every engine move is a shallow search.
#include "position/position.h"
#include "common/frontend.h"
#include "shell/frontends.h"
#include "tests/fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzNewInput();
    Xoutput = OUTPUT_XBOARD;
    StdinFrom input(data, size);
    Require(RunsToEnd([] { xboard(); }), "the XBoard loop never ends the program");
    Require(mv_stack_p <= MAX_GAME_MOVES, "the game fits the stacks");
    RequireConsistentPosition("after an XBoard session");
    return 0;
}
