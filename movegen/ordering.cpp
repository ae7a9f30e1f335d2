// The move-ordering memory: killer and history tables, which the generators
// read to score quiet moves, and the Strong style's quiet history and counter
// moves, which the search reads. The search writes them all (search/history.cpp).
// Cleared by every set-up and after every game move.
#include "movegen/movegen.h"

#include <cstring>

constinit thread_local MOVE W_Killers[2][48] = {};
constinit thread_local MOVE B_Killers[2][48] = {};
constinit thread_local int W_history[6][99] = {};
constinit thread_local int B_history[6][99] = {};
constinit thread_local int16_t QuietHistory[2][6][99] = {};
constinit thread_local MOVE CounterMoves[2][6][99] = {};

void ResetHistory() {
    for (int kind = 0; kind < 6; ++kind) {
        for (int sq = 21; sq <= 98; ++sq) {
            W_history[kind][sq] = 0;
            B_history[kind][sq] = 0;
        }
    }
    std::memset(QuietHistory, 0, sizeof QuietHistory);
    std::memset(CounterMoves, 0, sizeof CounterMoves);
    std::memset(W_Killers, 0, sizeof W_Killers);
    std::memset(B_Killers, 0, sizeof B_Killers);
}
