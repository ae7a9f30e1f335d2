// The evaluation's tables. The square tables are fixed; the pawn tables are built
// at start-up. The piece values and material tables live in position/material.
#include "eval/tables.h"

#include <algorithm>

int W_Pawn_E[120];
int B_Pawn_E[120];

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
