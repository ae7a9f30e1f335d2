// Counting the leaves of the legal-move tree, the way the search walks it.
#pragma once

#include <cstdint>

#include "common/types.h"

// Leaves of the legal-move tree of the given depth below the position, with
// `side` to move.
uint64_t Perft(int depth);
// The legal moves of `side` in the position; returns their number.
int LegalMoves(MOVE* list);
