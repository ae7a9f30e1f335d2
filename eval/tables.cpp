// The evaluation's square helpers. The numbers it weighs them with are in
// eval/weights; the piece values and material tables live in position/material.
#include "eval/tables.h"

int HaveNeighborColummns(int sq1, int sq2) {
    int d = ColNum[sq1] - ColNum[sq2];
    return d == 1 || d == -1;
}
