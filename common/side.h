// Per-colour constants, so that colour-mirrored routines are written once as a
// template over the side.
#pragma once

#include "common/castling.h"
#include "common/types.h"

// Left undefined, so that instantiating a template with a side other than WHITE or BLACK fails to
// compile.
template <int Side> struct SideTraits;

template <> struct SideTraits<WHITE> {
    static constexpr int Us = WHITE;
    static constexpr int Them = BLACK;
    static constexpr int Offset = 0; // added to a White code to get ours
    // Added to a White code to get the enemy's: WKNIGHT 3 + 10 gives BKNIGHT 13.
    static constexpr int EnemyOffset = BLACK_OFFSET;
    static constexpr int Pawn = WPAWN, Knight = WKNIGHT, Bishop = WBISHOP, Rook = WROOK,
                         Queen = WQUEEN, King = WKING;
    static constexpr int EnemyPawn = BPAWN, EnemyKnight = BKNIGHT, EnemyBishop = BBISHOP,
                         EnemyRook = BROOK, EnemyQueen = BQUEEN, EnemyKing = BKING;
    static constexpr int Up = 10; // one step forward for our pawns
    // A reference into the table, so squares and rook bit stay those of castling.h.
    static constexpr const Castling& KingSide = Castlings[WHITE_KING_SIDE];
    static constexpr const Castling& QueenSide = Castlings[WHITE_QUEEN_SIDE];
    static constexpr int KingMoved = W_KING_MOVED;
    static constexpr int Castled = W_CASTLED;
    // Both ends are tested: EMPTY (0) and FENCE (-1) lie below WPAWN, and Black's codes lie above
    // WKING.
    static constexpr bool IsOurs(int code) { return code >= WPAWN && code <= WKING; }
    // One comparison is enough, as Black's codes run from 12 to 17 while White's, EMPTY and FENCE
    // are all below 10.
    static constexpr bool IsEnemy(int code) { return code > BLACK_OFFSET; }
};

template <> struct SideTraits<BLACK> {
    static constexpr int Us = BLACK;
    static constexpr int Them = WHITE;
    static constexpr int Offset = BLACK_OFFSET;
    static constexpr int EnemyOffset = 0;
    static constexpr int Pawn = BPAWN, Knight = BKNIGHT, Bishop = BBISHOP, Rook = BROOK,
                         Queen = BQUEEN, King = BKING;
    static constexpr int EnemyPawn = WPAWN, EnemyKnight = WKNIGHT, EnemyBishop = WBISHOP,
                         EnemyRook = WROOK, EnemyQueen = WQUEEN, EnemyKing = WKING;
    // Ranks lie ten cells apart and Black's pawns move towards rank 1: from e8 (95) one step gives
    // 85.
    static constexpr int Up = -10;
    static constexpr const Castling& KingSide = Castlings[BLACK_KING_SIDE];
    static constexpr const Castling& QueenSide = Castlings[BLACK_QUEEN_SIDE];
    static constexpr int KingMoved = B_KING_MOVED;
    static constexpr int Castled = B_CASTLED;
    static constexpr bool IsOurs(int code) { return code > BLACK_OFFSET; }
    // The lower bound keeps empty and fence cells from counting as enemies.
    static constexpr bool IsEnemy(int code) { return code >= WPAWN && code <= WKING; }
};
