// Piece values and the material tables built from them. The incremental material
// of the position keys (hash.cpp) adds up SignedMaterialT; the evaluation and the
// capture search read the same values.
#pragma once

#include "position/state.h"

// Fills PieceValFromType and SignedMaterialT from the piece values in force.
void FillMaterialTables();
