// The threads of a parallel search. The thread that calls the root driver is the
// main thread: it alone reads the clock, the limits and the input, reports, and
// plays the move. Its helpers search the same root on copies of its position,
// each with its own stacks, killers and history; they meet it only through the
// shared tables, and stop when it does.
#pragma once

#include <cstdint>

#include "movegen/movegen.h"
#include "position/position.h"
#include "search/style.h"

// The most threads one search may take.
constexpr int MAX_SEARCH_THREADS = 256;
// The most threads the front ends offer: the machine's cores, and 2 at least.
int MachineThreads();

// What the main thread hands its helpers when its iterations begin.
struct HelperStart {
    PositionCopy position;
    MOVE root[MOVE_LIST_SIZE]; // the root's moves in the main thread's order
    int count;
    int stm;
    bool in_check;
    MOVE threat; // the opponent's threat, or no move
    int first_depth;
    int last_depth;
    LINE pv; // the main thread's line from its last search
    // The search's node limit over all its threads, 0 for none: the helpers keep
    // it too, so that it holds however the threads are scheduled.
    uint64_t nodes = 0;
    SearchStyle style; // the main thread's
};

// Starts threads - 1 helpers on start, which must stay as it is until
// StopHelpers has returned. Main thread only.
void StartHelpers(const HelperStart& start, int threads);
// Stops the helpers and waits for them to end. The stop request is as it was
// before afterwards. Main thread only.
void StopHelpers();

// Starts the node count and the endgame-table hits of a new search at zero, over
// all threads.
void ResetSearchNodes();
// The nodes of the running search, or of the last one, over all its threads.
// Main thread only.
uint64_t SearchNodes();
// The main thread shows its count to the helpers at every poll.
void ShowMainThreadNodes(uint64_t nodes);
// The nodes of the running search over all its threads as last shown: what a
// helper sees of the others.
uint64_t ShownSearchNodes();

// root.cpp: the iterations of helper `index` (1 ..).
void HelperSearch(const HelperStart& start, int index);
