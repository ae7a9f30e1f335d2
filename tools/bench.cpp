// tenby-bench [-s STYLE] [-t THREADS] [-m MS] [DEPTH [EPD-FILE]]: searches a
// fixed list of positions to a fixed depth, with the clock out of the way and the
// book off, and prints the total node count, which is the search's functional
// signature with one thread, the speed, and the time the searches took to reach
// their depth. -s searches in that style (classic, the default, or strong: each
// has its own signature); -t with that many threads (default 1); -m gives each
// position that many milliseconds instead, for the speed and the depth reached
// in a fixed time.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/frontend.h"
#include "common/text.h"
#include "position/position.h"
#include "search/root.h"
#include "search/search.h"
#include "search/tables_memory.h"
#include "search/threads.h"
#include "shell/benchmark.h"
#include "shell/config.h"
#include "shell/searchsettings.h"
#include "shell/startup.h"
#include "textio/fen.h"
#include "textio/notation.h"
#include "tools/arguments.h"

namespace {

// The longest fixed time per position: a day.
constexpr long long MAX_MOVETIME_MS = 86400000;

int Usage() {
    std::fprintf(stderr,
                 "usage: tenby-bench [-s STYLE] [-t THREADS] [-m MS] [DEPTH [EPD-FILE]]  (DEPTH 1 "
                 "to %d, THREADS 1 to %d)\n",
                 MAX_PLY, MAX_SEARCH_THREADS);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int depth = DEFAULT_BENCH_DEPTH;
    long long threads = 1, movetime_ms = 0;
    std::vector<const char*> positional;
    const NamedStyle* style = &SEARCH_STYLES[0];
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-s") {
            if (i + 1 == argc || !(style = FindSearchStyle(argv[++i]))) return Usage();
        } else if (arg == "-t" || arg == "-m") {
            if (i + 1 == argc) return Usage();
            const bool ok = arg == "-t" ? ReadArgument(argv[++i], 1, MAX_SEARCH_THREADS, &threads)
                                        : ReadArgument(argv[++i], 1, MAX_MOVETIME_MS, &movetime_ms);
            if (!ok) return Usage();
        } else {
            positional.push_back(argv[i]);
        }
    }
    if (positional.size() > 2) return Usage();
    if (!positional.empty()) {
        long long d = 0;
        if (!ReadArgument(positional[0], 1, MAX_PLY, &d)) return Usage();
        depth = static_cast<int>(d);
    }
    std::vector<std::string> fens;
    if (positional.size() > 1) {
        std::ifstream in(positional[1]);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", positional[1]);
            return 1;
        }
        for (std::string line; std::getline(in, line);) {
            // The first four fields; the rest of the line is ignored.
            WordCursor fields(line);
            std::string fen(fields.Next());
            if (fen.empty()) continue;
            for (int i = 1; i < 4; ++i) (fen += ' ') += fields.Next();
            fens.push_back(fen);
        }
        if (fens.empty()) {
            std::fprintf(stderr, "no positions in %s\n", positional[1]);
            return 1;
        }
    }

    InitEngineTables();
    AllocateTables();
    BenchRun run;
    run.depth = depth;
    run.threads = static_cast<int>(threads);
    run.movetime_ms = movetime_ms;
    run.style = style;
    run.fens = fens;
    RunBench(run);
    return 0;
}
