// A FEN position file as named by -p on the command line: read line by line in
// pieces, '#' lines skipped, every other line loaded; each either loads or ends
// the run with a fatal message.
#include "position/position.h"
#include "tests/fuzz/harness.h"
#include "textio/fen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzNewInput();
    const std::string path = WriteScratchFile("position.fen", data, size);
    if (!RunsToEnd([&] { ReadFileFENPosition(path.c_str()); })) return 0;
    // Start-up keeps the side it had; the last position loaded (or the start
    // position, when every line was a comment) must be whole.
    RequireConsistentPosition("after reading a FEN file");
    ExerciseMoves();
    return 0;
}
