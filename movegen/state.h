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
