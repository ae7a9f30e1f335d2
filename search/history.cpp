// Killer and history tables, cleared by every set-up and after every game move.
#include "search/history.h"

#include "search/search.h"

#include <cstring>

MOVE W_Killers[2][48];
MOVE B_Killers[2][48];
int W_history[6][99];
int B_history[6][99];

void ResetHistory() {
    for (int kind = 0; kind < 6; ++kind) {
        for (int sq = 21; sq <= 98; ++sq) {
            W_history[kind][sq] = 0;
            B_history[kind][sq] = 0;
        }
    }
    std::memset(W_Killers, 0, sizeof W_Killers);
    std::memset(B_Killers, 0, sizeof B_Killers);
}

void UpdateKillers(int stm, int ply, MOVE move) {
    const int slot = ply - 1;
    // Plies past the last killer slot (null moves and the depth limit reach them)
    // keep no killers.
    if (slot < 0 || slot >= 48) return;
    MOVE(&killers)[2][48] = stm == WHITE ? W_Killers : B_Killers;
    killers[1][slot] = killers[0][slot];
    killers[0][slot] = move;
}

void UpdateHistory(int stm, int piece_code, int to, int depth) {
    int& h = stm == WHITE ? W_history[piece_code - WPAWN][to] : B_history[piece_code - BPAWN][to];
    // Entries live in -47..-1 so that they sort below killers and above plain moves.
    if (h == 0) h = -48;
    h += depth;
    if (h >= 0) h = -1;
}
