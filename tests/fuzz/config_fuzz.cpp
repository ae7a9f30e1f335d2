// config.ini as start-up reads it from the working directory, followed by what
// the program does with the values: the material tables, the evaluation and the
// capture search that read the piece values and the delta margin, and the book
// line scrambler that reads the book key.
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "eval/tables.h"
#include "position/material.h"
#include "position/position.h"
#include "search/search.h"
#include "shell/config.h"
#include "tests/fuzz/harness.h"
#include "textio/book.h"
#include "textio/fen.h"

namespace {

// Positions rich in captures and promotions, for the evaluation and the
// capture search under the configured values.
const char* const Positions[] = {
    "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4",
    "4k3/1P6/8/3q4/4P3/8/6p1/4K2R b K - 0 1",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzNewInput();
    static const bool in_scratch = chdir(ScratchDir().c_str()) == 0;
    Require(in_scratch, "working directory is the scratch directory");
    WriteScratchFile("config.ini", data, size);
    ReadIniFile();
    Require(book_s.size() <= MAX_FILE_NAME && trace_file.size() <= MAX_FILE_NAME,
            "file names within their limit");

    char* scrambled = xorify("e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 c2c3 g8f6 d2d4 e5d4 c3d4", BookKey);
    std::free(scrambled);

    FillMaterialTables();
    for (const char* fen : Positions) {
        side = LoadFENPosition(fen);
        TheSearch.Starting_Mv = mv_stack_p;
        Quiescence(-MATE_SCORE, MATE_SCORE, side);
        ExerciseMoves();
    }
    return 0;
}
