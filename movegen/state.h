// The globals of movegen/: the move-ordering memory, defined in ordering.cpp. The
// generators read it; the search fills it. Each search thread orders its moves by
// its own memory.
#pragma once

#include "common/types.h"

// Killer moves of each side: [0] the latest, [1] the one before, by ply - 1.
extern constinit thread_local MOVE W_Killers[2][48];
extern constinit thread_local MOVE B_Killers[2][48];
// History scores of each side's quiet moves, by piece kind (pawn 0 .. king 5) and
// destination square; 0 or -47..-1.
extern constinit thread_local int W_history[6][99];
extern constinit thread_local int B_history[6][99];

// The Strong style's memory of quiet moves, by side (0 White, 1 Black), piece
// kind (pawn 0 .. king 5) and destination square. The history learns from every
// cut-off: the quiet move that made it gains, the quiet moves searched before it
// lose, each entry held within -QUIET_HISTORY_MAX..QUIET_HISTORY_MAX. The counter
// move is the quiet reply that last refuted a move, by that move's side, piece
// and destination.
constexpr int QUIET_HISTORY_MAX = 16384;
extern constinit thread_local int16_t QuietHistory[2][6][99];
extern constinit thread_local MOVE CounterMoves[2][6][99];
