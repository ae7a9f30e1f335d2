// The globals of position/: the one position, its stacks and counters, the key
// tables and the piece values. Each is defined once, in the file named above its
// group.
#pragma once

#include <cstdint>

#include "common/side.h"
#include "common/squares.h"
#include "common/types.h"

// ---- board.cpp: the one position
extern PIECE* board[BOARD_CELLS];
extern PIECE Wpieces[16];
extern PIECE Bpieces[16];
extern PIECE empty_p;
extern PIECE fence_p;
extern int wking;
extern int bking;
extern int side;
extern int EnPassantSq;
extern int gflags;

// ---- makemove.cpp: the stacks and the game counters
extern mv_st move_stack[STACK_SIZE];
extern int mv_stack_p;
extern cs_st cstack[STACK_SIZE];
extern int cst_p;
extern int FiftyMoves;
extern int LoneKingReachedEdge;

// ---- hash.cpp: the key tables
extern uint64_t hash_board[18][99];
extern uint64_t hash_ep[64];

// ---- material.cpp: piece values (configurable) and the material tables
extern int PAWN_V, KNIGHT_V, BISHOP_V, ROOK_V, QUEEN_V;
extern int PieceValFromType[18];
extern int SignedMaterialT[18];

// The piece pool and the king square of side S.
template <int S> inline PIECE* Pool() {
    if constexpr (S == WHITE)
        return Wpieces;
    else
        return Bpieces;
}

template <int S> inline int KingSquare() {
    if constexpr (S == WHITE)
        return wking;
    else
        return bking;
}
