// Coordinate move text both ways, the record of the game, and the board diagram.
#pragma once

#include "position/state.h"
#include "textio/state.h"

int ParsePlayerMove(const char* text, MOVE* move, int flag);
const char* TranslateMoves(const MOVE* move);
void AddMoveToLine(int from, int to);
const char* pieceicon(int file, int rank);
void ShowBoard();
// Empties CurrentLine and HalfMovesPlayed; every set-up calls it (textio/game.h).
void ResetGameRecord();
