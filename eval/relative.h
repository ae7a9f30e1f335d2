// Named squares and the rank mirror between the colours, for the evaluation terms
// that look at fixed squares. A term is written once from White's side; Rel<S>
// turns its squares into those of side S.
#pragma once

#include "common/side.h"
#include "position/state.h"

namespace sq {
// clang-format off
constexpr int a1 = 21, b1 = 22, c1 = 23, d1 = 24, e1 = 25, f1 = 26, g1 = 27, h1 = 28;
constexpr int a2 = 31, b2 = 32, c2 = 33, d2 = 34, e2 = 35, f2 = 36, g2 = 37, h2 = 38;
constexpr int a3 = 41, b3 = 42, c3 = 43, d3 = 44, e3 = 45, f3 = 46, g3 = 47, h3 = 48;
constexpr int a4 = 51, b4 = 52, c4 = 53, d4 = 54, e4 = 55, f4 = 56, g4 = 57, h4 = 58;
constexpr int a5 = 61, b5 = 62, c5 = 63, d5 = 64, e5 = 65, f5 = 66, g5 = 67, h5 = 68;
constexpr int a6 = 71, b6 = 72, c6 = 73, d6 = 74, e6 = 75, f6 = 76, g6 = 77, h6 = 78;
constexpr int a7 = 81, b7 = 82, c7 = 83, d7 = 84, e7 = 85, f7 = 86, g7 = 87, h7 = 88;
constexpr int a8 = 91, b8 = 92, c8 = 93, d8 = 94, e8 = 95, f8 = 96, g8 = 97, h8 = 98;
// clang-format on
} // namespace sq

// +1 for White, -1 for Black: turns a score of side S into White's point of view.
template <int S> constexpr int Sign = S == WHITE ? 1 : -1;

// The square that plays for side S the role square plays for White (same file,
// rank mirrored for Black).
template <int S> constexpr int Rel(int square) {
    if constexpr (S == WHITE)
        return square;
    else
        return 110 - 10 * (square / 10) + square % 10;
}

// Rank 1..8 of a playing square as seen from side S.
template <int S> constexpr int RelRank(int square) {
    if constexpr (S == WHITE)
        return RowNum[square];
    else
        return 9 - RowNum[square];
}

// True while a square scanned along a file towards side S's eighth rank has not
// reached it yet: the squares a pawn can stand on that way, up to the seventh rank.
template <int S> constexpr bool BeforeLastRank(int square) {
    if constexpr (S == WHITE)
        return square <= sq::h7;
    else
        return square >= sq::a2;
}

static_assert(Rel<BLACK>(sq::a1) == sq::a8 && Rel<BLACK>(sq::h8) == sq::h1);
static_assert(Rel<BLACK>(sq::f6) == sq::f3);
