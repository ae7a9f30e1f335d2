// The move-ordering memory: killer and history tables, which the generators
// read to score quiet moves, and the Strong style's quiet history and counter
// moves, which the search reads. The search writes them all (search/history.cpp).
// The killers and the generators' history are cleared by every set-up and after
// every game move; the Strong style's memory lasts the game, halved by each search.
#include "movegen/movegen.h"

#include <cstring>

constinit thread_local MOVE W_Killers[2][48] = {};
constinit thread_local MOVE B_Killers[2][48] = {};
constinit thread_local int W_history[6][99] = {};
constinit thread_local int B_history[6][99] = {};
constinit thread_local int16_t QuietHistory[2][6][99] = {};
constinit thread_local MOVE CounterMoves[2][6][99] = {};

void ClearKillersAndHistory() {
    for (int kind = 0; kind < 6; ++kind) {
        for (int sq = 21; sq <= 98; ++sq) {
            W_history[kind][sq] = 0;
            B_history[kind][sq] = 0;
        }
    }
    std::memset(W_Killers, 0, sizeof W_Killers);
    std::memset(B_Killers, 0, sizeof B_Killers);
}

void ResetHistory() {
    ClearKillersAndHistory();
    std::memset(QuietHistory, 0, sizeof QuietHistory);
    std::memset(CounterMoves, 0, sizeof CounterMoves);
}

void AgeQuietHistory() {
    for (auto& colour : QuietHistory)
        for (auto& kind : colour)
            for (int16_t& h : kind) h = static_cast<int16_t>(h / 2);
}
