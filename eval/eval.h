// The static evaluation.
#pragma once

#include "common/globals.h"

// Pieces on the board, kings and pawns included, as counted by the last evaluation.
extern int Pieces;

// Score of the position in centipawns from White's point of view. *out is 0 for a
// dead draw by material, else the number of pieces that are not pawns.
int StaticEval(int* out);
