// The configured piece values and the material tables that follow them.
#include "position/material.h"

#include <algorithm>

// These can change at run time, but the tables below follow only when FillMaterialTables runs
// again.
int PAWN_V = 100;
int KNIGHT_V = 320;
int BISHOP_V = 325;
int ROOK_V = 510;
int QUEEN_V = 920;
int PieceValFromType[18];
int SignedMaterialT[18];

void FillMaterialTables() {
    const int values[5] = {PAWN_V, KNIGHT_V, BISHOP_V, ROOK_V, QUEEN_V};
    std::fill(PieceValFromType, PieceValFromType + 18, 0);
    std::fill(SignedMaterialT, SignedMaterialT + 18, 0);
    for (int i = 0; i < 5; ++i) {
        PieceValFromType[WPAWN + i] = values[i];
        PieceValFromType[BPAWN + i] = values[i];
        SignedMaterialT[WPAWN + i] = values[i];
        // Black counts negative, so a sum is White's lead: a white rook against a black bishop
        // gives 510 - 325 = 185.
        SignedMaterialT[BPAWN + i] = -values[i];
    }
    // Kings get a value for exchanges only; their signed entries stay 0 and add nothing to the
    // material.
    PieceValFromType[WKING] = 10000;
    PieceValFromType[BKING] = 10000;
}
