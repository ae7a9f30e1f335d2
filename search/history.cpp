// The search's updates of the killer and history tables (movegen/ordering.cpp).
#include "movegen/movegen.h"
#include "search/search.h"

void UpdateKillers(int mover, int ply, MOVE move) {
    const int slot = ply - 1;
    // Plies past the last killer slot (null moves and the depth limit reach them)
    // keep no killers.
    if (slot < 0 || slot >= 48) return;
    MOVE(&killers)[2][48] = mover == WHITE ? W_Killers : B_Killers;
    killers[1][slot] = killers[0][slot];
    killers[0][slot] = move;
}

void UpdateHistory(int mover, int piece_code, int to, int depth) {
    int& h = mover == WHITE ? W_history[piece_code - WPAWN][to] : B_history[piece_code - BPAWN][to];
    // Entries live in -47..-1 so that they sort below killers and above plain moves.
    if (h == 0) h = -48;
    h += depth;
    if (h >= 0) h = -1;
}
