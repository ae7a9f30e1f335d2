// The root driver: the engine's move in the current position.
#pragma once

#include "common/types.h"
#include "search/limits.h"

// The engine's move for the side to move under the limits, or how the game ends.
SearchResult GetWhiteBestMove(const SearchLimits& limits);
SearchResult GetBlackBestMove(const SearchLimits& limits);
SearchResult GetBestMove(int stm, const SearchLimits& limits);
// The moves to the mate a score announces: N > 0 when the side to move mates in
// N, N < 0 when it is mated in -N; 0 when the score is no mate.
inline int MateInMoves(int score) {
    if (score > MATE_THRESHOLD) return (MATE_SCORE - score + 1) / 2;
    if (score < -MATE_THRESHOLD) return -(MATE_SCORE + score) / 2;
    return 0;
}

// Forgets what the last searches leave for the next: the principal variation
// and its score.
void ClearSearchMemory();
int FindAndUpdateInPlace(MOVE* list, int count, MOVE move, int pos);
int MoveIsValid(MOVE move, const MOVE* list, int count);
