// The runs of engine testers: the search benchmark and the perft counts split by
// root move, for `tenby bench`, `tenby perft`, UCI's `go perft` and the tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "search/style.h"

constexpr int DEFAULT_BENCH_DEPTH = 9;

// One run of the benchmark: each position searched to the depth, or for a fixed
// time, with the clock out of the way and the book off.
struct BenchRun {
    int depth = DEFAULT_BENCH_DEPTH;
    int threads = 1;
    long long movetime_ms = 0; // a fixed time a position in place of the depth
    const NamedStyle* style = &SEARCH_STYLES[0];
    std::vector<std::string> fens; // empty: the built-in positions
};

// Runs the benchmark: a line for each position, then the totals, the last line
// "N nodes N nps" as test frameworks read it. The node count of a run to a depth
// on one thread is the search's signature. Needs the engine's tables set up and
// the hash tables allocated.
void RunBench(const BenchRun& run);

// The legal moves of the side to move with the leaves below each at depth - 1, a
// line "MOVE: N" each, then an empty line and "Nodes searched: N". Returns the total.
uint64_t PrintDividedPerft(int depth);

// `tenby bench [DEPTH]` and `tenby perft DEPTH`: when argv[1] names one of them,
// runs it and sets *status to the exit status (2 for bad arguments); false when
// the command line asks for neither.
bool RunTesterCommand(int argc, char** argv, int* status);
