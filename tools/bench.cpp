// tenby-bench [DEPTH [EPD-FILE]]: searches a fixed list of positions to a fixed
// depth, with the clock out of the way and the book off, and prints the total node
// count, which is the search's functional signature, the speed, and the time the
// searches took to reach their depth.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "position/position.h"
#include "search/root.h"
#include "search/search.h"
#include "search/tables_memory.h"
#include "shell/config.h"
#include "shell/startup.h"
#include "textio/fen.h"
#include "textio/notation.h"
#include "tools/bench_positions.h"

namespace {

constexpr int DEFAULT_DEPTH = 9;

int Usage() {
    std::fprintf(stderr, "usage: tenby-bench [DEPTH [EPD-FILE]]  (DEPTH 1 to 48)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int depth = DEFAULT_DEPTH;
    if (argc > 1) {
        char* end = nullptr;
        const long d = std::strtol(argv[1], &end, 10);
        if (*argv[1] == '\0' || *end != '\0' || d < 1 || d > MAX_PLY) return Usage();
        depth = static_cast<int>(d);
    }
    std::vector<std::string> fens(std::begin(BenchPositions), std::end(BenchPositions));
    if (argc > 2) {
        std::ifstream in(argv[2]);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 1;
        }
        fens.clear();
        for (std::string line; std::getline(in, line);) {
            // The first four fields; the rest of the line is ignored.
            std::istringstream fields(line);
            std::string f[4], fen;
            for (auto& x : f) fields >> x;
            if (f[0].empty()) continue;
            fens.push_back(f[0] + " " + f[1] + " " + f[2] + " " + f[3]);
        }
    }

    InitEngineTables();
    AllocateTables();
    Xoutput = OUTPUT_QUIET;
    MaxSearchDepth = depth;
    // The clock out of the way: about twelve days per move.
    SearchLimits limits;
    limits.allotment_ms = 1 << 30;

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
        std::printf("bench %zu/%zu depth %d score %d best %s nodes %llu time %lld ms\n", i + 1,
                    fens.size(), depth, TheSearch.ngmax, found ? TranslateMoves(&r.move) : "none",
                    static_cast<unsigned long long>(TheSearch.g_nodes), Millis(search_time));
        total += TheSearch.g_nodes;
    }
    const long long ms = Millis(Clock::now() - start);
    std::printf("Nodes searched: %llu\n", static_cast<unsigned long long>(total));
    std::printf("Nodes/second: %llu\n",
                static_cast<unsigned long long>(ms > 0 ? total * 1000 / ms : total));
    // The searches alone, each to the bench's depth.
    std::printf("Time to depth (ms): %lld\n", Millis(searching));
    std::printf("Total time (ms): %lld\n", ms);
    return 0;
}
