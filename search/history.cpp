// The search's updates of the killer and history tables, and the Strong
// style's quiet history and counter moves (movegen/ordering.cpp).
#include <algorithm>
#include <cstdlib>

#include "movegen/movegen.h"
#include "search/search.h"

namespace {

int SideIndex(int stm) {
    return stm == WHITE ? 0 : 1;
}

// Pawn 0 .. king 5, of either colour.
int KindIndex(int code) {
    return code >= BPAWN ? code - BPAWN : code - WPAWN;
}

int16_t& HistoryEntry(int stm, MOVE m) {
    return QuietHistory[SideIndex(stm)][KindIndex(board[m.from]->type)][m.to];
}

// Moves an entry towards +-QUIET_HISTORY_MAX by bonus, the less the nearer it is
// already: often-rewarded moves saturate instead of overflowing, and a move that
// stops working loses its credit quickly.
void Nudge(int16_t& h, int bonus) {
    h = static_cast<int16_t>(h + bonus - h * std::abs(bonus) / QUIET_HISTORY_MAX);
}

// The counter-move slot of the opponent's last move, or null when there is none
// (the root's first move, or the null move, which leaves the side's own move last).
MOVE* CounterSlot(int stm, MOVE previous) {
    if (IsNoMove(previous)) return nullptr;
    const int code = board[previous.to]->type;
    const bool theirs =
        stm == WHITE ? code >= BPAWN && code <= BKING : code >= WPAWN && code <= WKING;
    if (!theirs) return nullptr;
    return &CounterMoves[SideIndex(stm == WHITE ? BLACK : WHITE)][KindIndex(code)][previous.to];
}

} // namespace

int QuietHistoryOf(int stm, MOVE move) {
    return HistoryEntry(stm, move);
}

MOVE CounterMoveTo(int stm, MOVE previous) {
    const MOVE* slot = CounterSlot(stm, previous);
    return slot ? *slot : MOVE{};
}

void RewardQuietCutoff(int stm, MOVE best, const MOVE* tried, int tried_count, int depth,
                       MOVE previous) {
    const int bonus = std::min(16 * depth * depth, 1600);
    Nudge(HistoryEntry(stm, best), bonus);
    for (int i = 0; i < tried_count; ++i) Nudge(HistoryEntry(stm, tried[i]), -bonus);
    if (MOVE* slot = CounterSlot(stm, previous)) *slot = best;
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
