// What the front ends keep that the game's text input and output read as well.
// Each is defined once, in common/frontend.cpp.
#pragma once

#include "common/types.h"

// Where the engine talks: OUTPUT_QUIET, _CONSOLE, _XBOARD or _UCI.
extern int Xoutput;
// The opponent's last move in the game, handed to the next search so that it can
// follow its previous line; no move at the start of a game.
extern MOVE PlayerMove;
