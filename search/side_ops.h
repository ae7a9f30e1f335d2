// The side-dependent calls of the search, under the names it uses; one name for
// both colours is movegen/movegen.h's.
#pragma once

#include "movegen/movegen.h"
#include "position/position.h"

namespace search_ops {

inline int Other(int s) {
    return NextSide(s);
}

// Is the king of side s attacked?
inline int InCheck(int s) {
    return KingInCheck(s);
}

inline int AllMoves(int s, MOVE* list, int killer_index) {
    return GenerateMoves(s, list, killer_index);
}

inline int Captures(int s, MOVE* list) {
    return GenerateCaptures(s, list);
}

inline int CheckInfo(int s, MOVE* checks, int* checkers) {
    return KingInCheckInfo(s, checks, checkers);
}

inline int Evasions(int s, MOVE* list, const MOVE* checks, int nchecks, int checkers) {
    return GenerateEvasions(s, list, checks, nchecks, checkers);
}

inline int QuietMoveMayCheck(int side, MOVE m) {
    return side == WHITE ? WhiteQuietMoveMayCheck(m) : BlackQuietMoveMayCheck(m);
}

inline void Make(const MOVE* m) {
    PushStatus();
    MakeMove(m);
}

inline void TakeBack() {
    RetractLastMove();
    PopStatus();
}

} // namespace search_ops
