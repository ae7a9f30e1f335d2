// The search benchmark and perft split by root move.
#include "shell/benchmark.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>

#include "common/frontend.h"
#include "common/text.h"
#include "movegen/movegen.h"
#include "movegen/perft.h"
#include "position/position.h"
#include "search/root.h"
#include "search/search.h"
#include "search/tables_memory.h"
#include "search/threads.h"
#include "shell/bench_positions.h"
#include "shell/startup.h"
#include "textio/fen.h"
#include "textio/game.h"
#include "textio/notation.h"

namespace {

using Clock = std::chrono::steady_clock;

// Cuts toward zero, so 1.9 ms counts as 1 and anything under a millisecond as 0, which the speed
// calculation in RunBench has to allow for.
long long Millis(Clock::duration d) {
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

// The deepest perft the command line takes.
constexpr int MAX_PERFT_DEPTH = 20;

} // namespace

// Keeps two times: one around the GetBestMove calls alone, one around the whole loop with its
// loading and printing. Each position is loaded into the program's global state, and what stood
// there before is not put back.
void RunBench(const BenchRun& run) {
    std::vector<std::string> fens = run.fens;
    if (fens.empty()) fens.assign(std::begin(BenchPositions), std::end(BenchPositions));
    Xoutput = OUTPUT_QUIET;
    // The clock out of the way: about twelve days per move; or the fixed time, with
    // no depth limit.
    SearchLimits limits;
    limits.threads = run.threads;
    limits.style = *run.style->style;
    std::printf("style %s\n", run.style->name);
    limits.allotment_ms = 1 << 30;
    // A fixed time wins over the depth: with movetime_ms at 500, both time limits become 500 and
    // run.depth is not handed to the search.
    if (run.movetime_ms > 0)
        limits.movetime_ms = limits.hard_limit_ms = static_cast<int>(run.movetime_ms);
    else
        limits.depth = run.depth;
    long long depths = 0;
    uint64_t total = 0;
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
        const int reached = run.movetime_ms > 0 ? r.depth : run.depth;
        depths += reached;
        std::printf("bench %zu/%zu depth %d score %d best %s nodes %llu time %lld ms\n", i + 1,
                    fens.size(), reached, TheSearch.ngmax, found ? TranslateMoves(&r.move) : "none",
                    static_cast<unsigned long long>(SearchNodes()), Millis(search_time));
        // Added before the next search starts, since SearchNodes counts the latest search only.
        total += SearchNodes();
    }
    const long long ms = Millis(Clock::now() - start);
    // 1,500,000 nodes in 750 ms give 2,000,000 a second; at 0 ms the total itself stands in, which
    // avoids a division by zero.
    const unsigned long long nps = ms > 0 ? total * 1000 / ms : total;
    std::printf("Nodes searched: %llu\n", static_cast<unsigned long long>(total));
    std::printf("Nodes/second: %llu\n", nps);
    if (run.movetime_ms > 0 || run.threads > 1) {
        std::printf("Threads: %d\n", run.threads);
        std::printf("Average depth: %.2f\n", static_cast<double>(depths) / fens.size());
    }
    // The searches alone, each to the bench's depth.
    if (run.movetime_ms == 0) std::printf("Time to depth (ms): %lld\n", Millis(searching));
    std::printf("Total time (ms): %lld\n", ms);
    std::printf("%llu nodes %llu nps\n", static_cast<unsigned long long>(total), nps);
}

// Counts from the position and side in force: each root move is made, counted one ply shallower
// and undone. The depth must be at least 1.
uint64_t PrintDividedPerft(int depth) {
    MOVE roots[MOVE_LIST_SIZE];
    const int n = LegalMoves(roots);
    uint64_t total = 0;
    for (int i = 0; i < n; ++i) {
        // The undoing mirrors the doing: status saved, move made, side switched, then side, move
        // and status taken back in reverse. Perft therefore starts with the opponent to move.
        PushStatus();
        MakeMove(&roots[i]);
        side = NextSide(side);
        const uint64_t count = Perft(depth - 1);
        side = NextSide(side);
        RetractLastMove();
        PopStatus();
        std::printf("%s: %llu\n", TranslateMoves(&roots[i]),
                    static_cast<unsigned long long>(count));
        total += count;
    }
    std::printf("\nNodes searched: %llu\n", static_cast<unsigned long long>(total));
    return total;
}

bool RunTesterCommand(int argc, char** argv, int* status) {
    if (argc < 2) return false;
    const bool bench = std::strcmp(argv[1], "bench") == 0;
    const bool perft = std::strcmp(argv[1], "perft") == 0;
    if (!bench && !perft) return false;
    long long depth = bench ? DEFAULT_BENCH_DEPTH : 0;
    const int most = bench ? MAX_PLY : MAX_PERFT_DEPTH;
    // The depth is read as a long long and checked against the limit before it is narrowed to int,
    // so a huge number is refused, not wrapped. "perft 21" ends with status 2, while "bench" alone
    // runs at depth 9.
    if (argc > 3 || (perft && argc < 3) ||
        (argc == 3 &&
         (!ReadWholeNumber(argv[2], LLONG_MIN, LLONG_MAX, &depth) || depth < 1 || depth > most))) {
        std::fprintf(stderr, "usage: %s %s  (DEPTH 1 to %d)\n", argv[0],
                     bench ? "bench [DEPTH]" : "perft DEPTH", most);
        *status = 2;
        return true;
    }
    InitEngineTables();
    if (bench) {
        // The default argument zeroes the tables before the call returns, so that work stays out
        // of the benchmark's times.
        AllocateTables();
        BenchRun run;
        run.depth = static_cast<int>(depth);
        RunBench(run);
    } else {
        Xoutput = OUTPUT_QUIET;
        StartingPosition();
        side = WHITE;
        PrintDividedPerft(static_cast<int>(depth));
    }
    *status = 0;
    return true;
}
