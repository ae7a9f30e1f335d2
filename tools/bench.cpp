// tenby-bench [-s STYLE] [-t THREADS] [-m MS] [DEPTH [EPD-FILE]]: searches a
// fixed list of positions to a fixed depth, with the clock out of the way and the
// book off, and prints the total node count, which is the search's functional
// signature with one thread, the speed, and the time the searches took to reach
// their depth. -s searches in that style (classic, the default, or strong: each
// has its own signature); -t with that many threads (default 1); -m gives each
// position that many milliseconds instead, for the speed and the depth reached
// in a fixed time.
#include <chrono>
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
#include "shell/config.h"
#include "shell/searchsettings.h"
#include "shell/startup.h"
#include "textio/fen.h"
#include "textio/notation.h"
#include "tools/arguments.h"
#include "tools/bench_positions.h"

namespace {

constexpr int DEFAULT_DEPTH = 9;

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
    int depth = DEFAULT_DEPTH;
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
    std::vector<std::string> fens(std::begin(BenchPositions), std::end(BenchPositions));
    if (positional.size() > 1) {
        std::ifstream in(positional[1]);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", positional[1]);
            return 1;
        }
        fens.clear();
        for (std::string line; std::getline(in, line);) {
            // The first four fields; the rest of the line is ignored.
            WordCursor fields(line);
            std::string fen(fields.Next());
            if (fen.empty()) continue;
            for (int i = 1; i < 4; ++i) (fen += ' ') += fields.Next();
            fens.push_back(fen);
        }
    }

    InitEngineTables();
    AllocateTables();
    Xoutput = OUTPUT_QUIET;
    // The clock out of the way: about twelve days per move; or the fixed time, with
    // no depth limit.
    SearchLimits limits;
    limits.threads = static_cast<int>(threads);
    limits.style = *style->style;
    std::printf("style %s\n", style->name);
    limits.allotment_ms = 1 << 30;
    if (movetime_ms > 0)
        limits.movetime_ms = limits.hard_limit_ms = static_cast<int>(movetime_ms);
    else
        limits.depth = depth;
    long long depths = 0;

    uint64_t total = 0;
    using Clock = std::chrono::steady_clock;
    auto Millis = [](Clock::duration d) {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    };
    Clock::duration searching{};
    const auto start = Clock::now();
    for (std::size_t i = 0; i < fens.size(); ++i) {
        side = LoadFENPosition(fens[i].c_str());
        const auto search_start = Clock::now();
        const SearchResult r = GetBestMove(side, limits);
        const auto search_time = Clock::now() - search_start;
        searching += search_time;
        const bool found = r.end == SearchEnd::Move;
        // In a fixed time, the depth of the last iteration the main thread completed.
        const int reached = movetime_ms > 0 ? r.depth : depth;
        depths += reached;
        std::printf("bench %zu/%zu depth %d score %d best %s nodes %llu time %lld ms\n", i + 1,
                    fens.size(), reached, TheSearch.ngmax, found ? TranslateMoves(&r.move) : "none",
                    static_cast<unsigned long long>(SearchNodes()), Millis(search_time));
        total += SearchNodes();
    }
    const long long ms = Millis(Clock::now() - start);
    std::printf("Nodes searched: %llu\n", static_cast<unsigned long long>(total));
    std::printf("Nodes/second: %llu\n",
                static_cast<unsigned long long>(ms > 0 ? total * 1000 / ms : total));
    if (movetime_ms > 0 || threads > 1) {
        std::printf("Threads: %lld\n", threads);
        std::printf("Average depth: %.2f\n", static_cast<double>(depths) / fens.size());
    }
    // The searches alone, each to the bench's depth.
    if (movetime_ms == 0) std::printf("Time to depth (ms): %lld\n", Millis(searching));
    std::printf("Total time (ms): %lld\n", ms);
    return 0;
}
