// The globals of position/: the position, its stacks and counters, the key
// tables and the piece values. Each is defined once, in the file named above its
// group.
//
// Every search thread has a position of its own: the board, the piece pools, the
// king squares, the status and the stacks are thread_local, so that the helpers of
// a parallel search play their moves on their own boards under the same names.
// They are initialised with constants (constinit), so that reaching them costs a
// thread-pointer offset and no initialisation check. The empty square and the
// fence are never written and are shared; so are the key tables and the piece
// values, set before any search.
#pragma once

#include <cstdint>

#include "common/side.h"
#include "common/squares.h"
#include "common/types.h"

// ---- board.cpp: the position of this thread
extern constinit thread_local PIECE* board[BOARD_CELLS];
extern constinit thread_local PIECE Wpieces[16];
extern constinit thread_local PIECE Bpieces[16];
extern PIECE empty_p;
extern PIECE fence_p;
extern constinit thread_local int wking;
extern constinit thread_local int bking;
extern constinit thread_local int side;
extern constinit thread_local int EnPassantSq;
extern constinit thread_local int gflags;

// ---- makemove.cpp: the stacks and the game counters of this thread
extern constinit thread_local mv_st move_stack[STACK_SIZE];
extern constinit thread_local int mv_stack_p;
extern constinit thread_local cs_st cstack[STACK_SIZE];
extern constinit thread_local int cst_p;
extern constinit thread_local int FiftyMoves;
extern constinit thread_local int LoneKingReachedEdge;
// Half-moves dropped from the bottom of the stacks since the set-up
// (MakeRoomForGameMove).
extern constinit thread_local int DroppedPlies;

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
