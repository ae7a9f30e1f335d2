// Set-ups and game moves of the whole game. Position (position/) keeps the board,
// the stacks and the counters; the game also leaves its mark above it: the record
// of moves played and the book's state (textio/), the killer and history tables
// (movegen/) and the opponent's last move (search/). These reset them together.
#pragma once

#include "common/types.h"

// The starting position with its game state reset: ResetGameState(true).
void StartingPosition();
// After a new position is on the board: empty stacks, counters and game record,
// killers and history cleared, the book allowed only for the starting position,
// entry 0 keyed.
void ResetGameState(bool starting_position);
// Before a game move is made: the fifty-move and lone-king counters, and the
// killer and history tables emptied.
void UpdateSpecialConditions(const MOVE* m);
// After a game move is taken back: a game begun at the starting position may be
// back on a line of the opening book, which it had left.
void ReopenBookAfterTakeBack();
