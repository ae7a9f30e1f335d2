// tenby-timecheck [MS ...]: searches every benchmark position with each thinking
// time (default 200, 500, 1000, 2000 and 5000 ms) and reports how close the
// search came to its limit, measured from the call to the returned move.
#include <chrono>
#include <cstdio>
#include <climits>
#include <vector>

#include "common/text.h"
#include "position/position.h"
#include "search/root.h"
#include "common/frontend.h"
#include "search/tables_memory.h"
#include "shell/config.h"
#include "shell/startup.h"
#include "textio/fen.h"
#include "shell/bench_positions.h"

// Runs one search per pairing of time limit and benchmark position, keeping the longest time for
// each limit and the worst overrun across limits. Tables are initialised and allocated before the
// first search. The exit code is 0 only when the worst overrun is negative, so it can serve as a
// pass or fail check.
int main(int argc, char** argv) {
    std::vector<int> limits = {200, 500, 1000, 2000, 5000};
    if (argc > 1) {
        // Times on the command line replace the defaults rather than adding to them.
        limits.clear();
        for (int i = 1; i < argc; ++i) {
            int ms = 0;
            if (!ReadWholeNumber(argv[i], 0, INT_MAX, &ms)) {
                std::fprintf(stderr, "usage: tenby-timecheck [MS ...]\n");
                return 2;
            }
            limits.push_back(ms);
        }
    }
    InitEngineTables();
    AllocateTables();
    Xoutput = OUTPUT_QUIET;
    long worst_overrun = -1000000;
    for (int limit : limits) {
        long longest = 0;
        for (const char* fen : BenchPositions) {
            side = LoadFENPosition(fen);
            SearchLimits search_limits;
            search_limits.allotment_ms = limit;
            // The clock starts after the FEN is loaded, so loading does not count.
            const auto start = std::chrono::steady_clock::now();
            GetBestMove(side, search_limits);
            // The cast drops fractions: 200.9 ms counts as 200.
            const long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
            if (ms > longest) longest = ms;
        }
        std::printf("max_time %5d ms: longest %5ld ms, margin %5ld ms\n", limit, longest,
                    limit - longest);
        // Overrun is the margin negated: limit 1000 with longest 1003 gives 3.
        if (longest - limit > worst_overrun) worst_overrun = longest - limit;
    }
    std::printf("worst overrun: %ld ms\n", worst_overrun);
    return worst_overrun < 0 ? 0 : 1;
}
