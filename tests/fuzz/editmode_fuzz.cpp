// The lines XBoard sends after "edit". The first byte's low bit is the side to
// move the interface names afterwards; the rest is the edit-mode text. A
// position with both kings is set up whole; otherwise the old one stays.
#include <cstring>

#include "position/position.h"
#include "shell/xboard.h"
#include "tests/fuzz/harness.h"
#include "textio/book.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FuzzNewInput();
    PIECE* before[BOARD_CELLS];
    std::memcpy(before, board, sizeof before);
    StdinFrom input(data + 1, size - 1);
    bool set_up = false;
    Require(RunsToEnd([&] { set_up = ReadXboardPositionFrom(stdin); }),
            "edit mode never ends the program");
    if (!set_up) {
        Require(std::memcmp(before, board, sizeof before) == 0, "a refused edit keeps the board");
        return 0;
    }
    Require(NotStartingPosition == 1 && mv_stack_p == 0, "an edit is a new set-up");
    side = data[0] & 1 ? BLACK : WHITE;
    RequireConsistentPosition("after edit mode");
    ExerciseMoves();
    return 0;
}
