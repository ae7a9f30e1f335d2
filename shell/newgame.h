// A new game, as the front ends start one.
#pragma once

// The starting position with White to move, and everything the last game left
// behind cleared: stacks, counters and the record of moves, the book allowed
// again, killers and history, the transposition and pawn tables, and the
// principal variation the last search left.
void NewGame();
