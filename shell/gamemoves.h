// Moves of the game as the front ends handle them: legality against the full
// move list, making them with the game's bookkeeping, taking them back, and the
// result lines of the two protocols.
#pragma once

#include <optional>
#include <string>

#include "common/results.h"
#include "common/types.h"
#include "search/limits.h"

// Fills list with the moves of side s in the current position; a move that
// leaves its own king in check is kept but excluded (ExcludeIllegalMoves).
// Returns the number of entries; *legal gets the number of legal ones.
int LegalMoveList(int s, MOVE* list, int* legal);
// Whether move is a legal move of the side to move (all of kind, from and to).
bool IsLegalGameMove(MOVE move);
// A set-up can leave the side not to move in check, where the side to move could
// take the king. No move is legal there and the engine must not search it.
bool KingCanBeTaken();

// The protocols' game-move sequence: fifty-move and lone-king bookkeeping, make,
// the record, the turn passes. Returns the result lines the move calls for (a
// draw, then mate or stalemate), each with its line end; empty when none.
std::string PlayGameMove(MOVE move);
// Takes back the last game move from the board and the status stack, and from the
// record of moves played when it is still written there; a game begun at the
// starting position may follow the opening book again.
void TakeBackGameMove();

// The result lines that the engine's move would call for, the position left as it
// was: what PlayGameMove would return, without playing the move.
std::string ResultOfMove(MOVE move);

// The draw result line for dead material, a third repetition or fifty moves, the
// first that applies after a move by `side`; empty when none does.
std::string SpecialDrawLine();
// The mate or stalemate result line when `side` has no legal move; else empty.
std::string MateLine();
// The result line of an ending after a move, with its line end.
std::string AfterMoveLine(GameEnding ending);
// The ending that a search of side_to_move reports instead of a move; none when
// it chose a move.
std::optional<GameEnding> SearchEnding(SearchEnd end, int side_to_move);

// The engine's own move in a game, where it may end the game instead: a board
// without mating material is claimed as a draw before any search, and a search
// that completed an iteration with a hopeless score resigns. Otherwise what the
// search says (a move, or mate or stalemate).
SearchResult GameSearch(int stm, const SearchLimits& limits);
