// Polyglot book files: the bytes are written to a file and loaded as the book.
// A file taken is then followed from the start, its heaviest move played at each
// ply while it has one, so that keys reached by play meet the file's entries.
#include <cstdio>
#include <string>

#include "movegen/movegen.h"
#include "position/position.h"
#include "shell/gamemoves.h"
#include "tests/fuzz/harness.h"
#include "textio/book.h"
#include "textio/polyglot.h"
#include "textio/state.h"

namespace {

// Plies followed through a book: enough for the seeds' lines, and bounded
// however the book's moves go round.
constexpr int BOOK_PLIES = 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzNewInput();
    const std::string path = WriteScratchFile("book.bin", data, size);
    const std::string refused = LoadPolyglotBook(path);
    Require(refused.empty() == PolyglotBookLoaded(), "a book is in force unless refused");
    if (!refused.empty()) return 0;
    Require(PolyglotBookEntries() * POLYGLOT_ENTRY_BYTES == size, "every entry read");
    BookBest = true; // the same choice on every run of an input
    for (int ply = 0; ply < BOOK_PLIES; ++ply) {
        MOVE list[MOVE_LIST_SIZE];
        int legal = 0;
        const int count = LegalMoveList(side, list, &legal);
        int choice = -2;
        if (!ProbeBooks(&choice, list, count, side)) {
            Require(choice == -1, "no choice without a book move");
            break;
        }
        Require(choice >= 0 && choice < count, "the choice is an index of the list");
        Require(!IsExcluded(list[choice]), "the choice is a legal move");
        PushStatus();
        MakeMove(&list[choice]);
        side = NextSide(side);
        RequireConsistentPosition("after a book move");
    }
    return 0;
}
