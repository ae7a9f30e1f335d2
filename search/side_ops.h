// The side-dependent calls of the search, chosen by a side code at run time.
#pragma once

#include "movegen/movegen.h"
#include "position/position.h"

namespace search_ops {

inline int Other(int side) {
    return side == WHITE ? BLACK : WHITE;
}

// Is the king of `side` attacked?
inline int InCheck(int side) {
    return side == WHITE ? WhiteKingInCheck() : BlackKingInCheck();
}

inline int AllMoves(int side, MOVE* list, int killer_index) {
    return side == WHITE ? FindAllWhiteMoves(list, killer_index)
                         : FindAllBlackMoves(list, killer_index);
}

inline int Captures(int side, MOVE* list) {
    return side == WHITE ? FindAllWhiteCapturesAndPromotions(list)
                         : FindAllBlackCapturesAndPromotions(list);
}

inline int CheckInfo(int side, MOVE* checks, int* checkers) {
    return side == WHITE ? WhiteKingInCheckInfo(checks, checkers)
                         : BlackKingInCheckInfo(checks, checkers);
}

inline int Evasions(int side, MOVE* list, const MOVE* checks, int nchecks, int checkers) {
    return side == WHITE ? FindAllWhiteEvasions(list, checks, nchecks, checkers)
                         : FindAllBlackEvasions(list, checks, nchecks, checkers);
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
