// Console play: what the user types at the terminal.
#pragma once

#include <cstdio>

constexpr int PLAYER_MOVE = 0;
constexpr int PLAYER_RETRACT = 2;
constexpr int PLAYER_GO = 4;

// Reads the user's next answer: a move (its squares and the kind byte it needs),
// a retract or go. Ends the program when the user quits or input ends.
int GetPlayerMove(int* from, int* to, int* prom_code);
// The same, reading from in; used by the tests.
int GetPlayerMoveFrom(FILE* in, int* from, int* to, int* prom_code);
