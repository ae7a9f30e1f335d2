// tenby-perft DEPTH [FEN [MOVE ...]]: leaf counts of the legal-move tree, split by
// root move, for checking the move generator against other engines.
#include <chrono>
#include <cstdio>
#include <string>

#include "movegen/movegen.h"
#include "movegen/perft.h"
#include "position/position.h"
#include "common/frontend.h"
#include "shell/benchmark.h"
#include "shell/config.h"
#include "shell/startup.h"
#include "textio/fen.h"
#include "textio/game.h"
#include "tools/arguments.h"
#include "textio/notation.h"

namespace {

// Sets up one position in the engine's globals, plays the listed moves on it, then times the count
// from there. The board and side carry over from step to step, so tables come first, then the
// position, the moves and the count. Exit code 2 means a bad depth, 1 a rejected FEN or move.
int Usage() {
    std::fprintf(stderr, "usage: tenby-perft DEPTH [FEN [MOVE ...]]  (DEPTH 1 to 20)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    long long depth = 0;
    if (!ReadArgument(argv[1], 1, 20, &depth)) return Usage();

    InitEngineTables();
    Xoutput = OUTPUT_QUIET;
    StartingPosition();
    side = WHITE;
    if (argc > 2) {
        const FenResult fen = LoadFEN(argv[2]);
        if (!fen.ok) {
            std::fprintf(stderr, "%s\n", fen.error.c_str());
            return 1;
        }
        side = fen.side_to_move;
    }
    // Moves begin at the third argument, so a line played from the starting position still needs
    // its FEN written out.
    for (int i = 3; i < argc; ++i) {
        MOVE legal[MOVE_LIST_SIZE];
        const int n = LegalMoves(legal);
        MOVE m{};
        int found = -1;
        // The parsed move only selects; the matching generated entry is what gets played. No parse
        // or no match leaves found at -1.
        if (ParsePlayerMove(argv[i], &m, 0))
            for (int j = 0; j < n; ++j)
                if (SameMove(m, legal[j])) found = j;
        if (found < 0 || GameStacksFull()) {
            std::fprintf(stderr, "Illegal move: %s\n", argv[i]);
            return 1;
        }
        PushStatus();
        MakeMove(&legal[found]);
        side = NextSide(side);
    }

    const auto start = std::chrono::steady_clock::now();
    const uint64_t total = PrintDividedPerft(static_cast<int>(depth));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A zero elapsed time prints a rate of 0 instead of dividing by it.
    std::fprintf(stderr, "Time: %.3f s, %.0f leaves/s\n", seconds,
                 seconds > 0 ? total / seconds : 0.0);
    return 0;
}
