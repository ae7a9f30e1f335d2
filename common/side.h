// Per-colour constants, so that colour-mirrored routines are written once as a
// template over the side.
#pragma once

#include "common/types.h"

template <int Side> struct SideTraits;

template <> struct SideTraits<WHITE> {
    static constexpr int Us = WHITE;
    static constexpr int Them = BLACK;
    static constexpr int Offset = 0; // added to a White code to get ours
    static constexpr int EnemyOffset = BLACK_OFFSET;
    static constexpr int Pawn = WPAWN, Knight = WKNIGHT, Bishop = WBISHOP, Rook = WROOK,
                         Queen = WQUEEN, King = WKING;
    static constexpr int EnemyPawn = BPAWN, EnemyKnight = BKNIGHT, EnemyBishop = BBISHOP,
                         EnemyRook = BROOK, EnemyQueen = BQUEEN, EnemyKing = BKING;
    static constexpr int Up = 10; // one step forward for our pawns
    static constexpr int KingHome = E1;
    static constexpr int RookQueenSide = A1, RookKingSide = H1;
    static constexpr int CastleKingTo = G1, CastleQueenTo = C1;
    static constexpr int CastleRookKingTo = F1, CastleRookQueenTo = D1;
    static constexpr int KingMoved = W_KING_MOVED;
    static constexpr int RookQueenSideMoved = W_ROOK_A1_MOVED;
    static constexpr int RookKingSideMoved = W_ROOK_H1_MOVED;
    static constexpr int Castled = W_CASTLED;
    static constexpr bool IsOurs(int code) { return code >= WPAWN && code <= WKING; }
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
    static constexpr int Up = -10;
    static constexpr int KingHome = E8;
    static constexpr int RookQueenSide = A8, RookKingSide = H8;
    static constexpr int CastleKingTo = G8, CastleQueenTo = C8;
    static constexpr int CastleRookKingTo = F8, CastleRookQueenTo = D8;
    static constexpr int KingMoved = B_KING_MOVED;
    static constexpr int RookQueenSideMoved = B_ROOK_A8_MOVED;
    static constexpr int RookKingSideMoved = B_ROOK_H8_MOVED;
    static constexpr int Castled = B_CASTLED;
    static constexpr bool IsOurs(int code) { return code > BLACK_OFFSET; }
    static constexpr bool IsEnemy(int code) { return code >= WPAWN && code <= WKING; }
};
