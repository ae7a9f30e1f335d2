// Castling geometry: where king and rook stand and go in each of the four
// castlings, and the status bit of the rook's first move.
#pragma once

#include "common/types.h"

struct Castling {
    int king_from, king_to;
    int rook_from, rook_to;
    int rook;       // the rook's piece code
    int rook_moved; // the gflags bit set once that rook has moved
};

constexpr int WHITE_KING_SIDE = 0, WHITE_QUEEN_SIDE = 1;
constexpr int BLACK_KING_SIDE = 2, BLACK_QUEEN_SIDE = 3;

inline constexpr Castling Castlings[4] = {
    {E1, G1, H1, F1, WROOK, W_ROOK_H1_MOVED},
    {E1, C1, A1, D1, WROOK, W_ROOK_A1_MOVED},
    {E8, G8, H8, F8, BROOK, B_ROOK_H8_MOVED},
    {E8, C8, A8, D8, BROOK, B_ROOK_A8_MOVED},
};

// The castling whose king goes from king_from to king_to, or null for a king move
// that is no castling.
constexpr const Castling* FindCastling(int king_from, int king_to) {
    for (const Castling& c : Castlings)
        if (c.king_from == king_from && c.king_to == king_to) return &c;
    return nullptr;
}
