// The root driver: the engine's move in the current position.
#pragma once

#include "common/types.h"

// The deepest iteration the root driver runs (48; benchmarks lower it).
extern int MaxSearchDepth;

// 1 with the chosen move in *move; 0 when the game is over and no move is given.
int GetWhiteBestMove(MOVE* move);
int GetBlackBestMove(MOVE* move);
void PrintMoveOutput(int depth, int mark);
void PrintfPVline(const LINE* line, int mark);
int FindAndUpdateInPlace(MOVE* list, int count, MOVE move, int pos);
int MoveIsValid(MOVE move, const MOVE* list, int count);
