// The evaluation's tables. The square tables are fixed; the material tables follow
// the configured piece values and the pawn tables are built at start-up.
#include "eval/tables.h"

#include <algorithm>

int PAWN_V = 100;
int KNIGHT_V = 320;
int BISHOP_V = 325;
int ROOK_V = 510;
int QUEEN_V = 920;
int PieceValFromType[18];
int SignedMaterialT[18];
int W_Pawn_E[120];
int B_Pawn_E[120];

void FillMaterialTables() {
    const int values[5] = {PAWN_V, KNIGHT_V, BISHOP_V, ROOK_V, QUEEN_V};
    std::fill(PieceValFromType, PieceValFromType + 18, 0);
    std::fill(SignedMaterialT, SignedMaterialT + 18, 0);
    for (int i = 0; i < 5; ++i) {
        PieceValFromType[WPAWN + i] = values[i];
        PieceValFromType[BPAWN + i] = values[i];
        SignedMaterialT[WPAWN + i] = values[i];
        SignedMaterialT[BPAWN + i] = -values[i];
    }
    PieceValFromType[WKING] = 10000;
    PieceValFromType[BKING] = 10000;
}

void Init_Pawn_Eval() {
    std::fill(W_Pawn_E, W_Pawn_E + 120, 0);
    std::fill(B_Pawn_E, B_Pawn_E + 120, 0);
    for (int s : board64) {
        const int rank = RowNum[s], file = ColNum[s];
        int w = 0, b = 0;
        if (rank == 2 && (file == 4 || file == 5)) w -= 8;
        if (rank == 2 && file == 3) w -= 6;
        if (rank == 4 && file >= 3 && file <= 5) w += 2;
        if (rank >= 5) w += 2;
        if (rank >= 6) w += 5;
        if (rank >= 7) w += 20;
        if (rank == 7 && (file == 4 || file == 5)) b += 8;
        if (rank == 7 && file == 3) b += 6;
        if (rank == 5 && file >= 3 && file <= 5) b -= 2;
        if (rank <= 4) b -= 2;
        if (rank <= 3) b -= 5;
        if (rank <= 2) b -= 20;
        W_Pawn_E[s] = w;
        B_Pawn_E[s] = b;
    }
}

int HaveNeighborColummns(int sq1, int sq2) {
    int d = ColNum[sq1] - ColNum[sq2];
    return d == 1 || d == -1;
}
