// Square tables and pawn square tables of the evaluation.
#pragma once

#include <algorithm>
#include <array>

#include "common/squares.h"
#include "eval/state.h"

namespace tables_detail {

// Distance of a square from the edge: 0 on the outer ring, 3 in the centre.
constexpr int Ring(int s) {
    int f = ColNum[s], r = RowNum[s];
    return std::min(std::min(f - 1, 8 - f), std::min(r - 1, 8 - r));
}

template <typename F> constexpr std::array<int, 120> BySquare(F f) {
    std::array<int, 120> t{};
    for (int s : board64) t[s] = f(s);
    return t;
}

} // namespace tables_detail

// Square tables, by board square; border cells hold 0.
inline constexpr auto Edge = tables_detail::BySquare([](int s) { return IsEdgeSquare(s) ? 1 : 0; });
inline constexpr auto PartEdg =
    tables_detail::BySquare([](int s) { return tables_detail::Ring(s) == 1 ? 1 : 0; });
inline constexpr auto PartCen =
    tables_detail::BySquare([](int s) { return tables_detail::Ring(s) == 2 ? 1 : 0; });
inline constexpr auto Central =
    tables_detail::BySquare([](int s) { return tables_detail::Ring(s) == 3 ? 1 : 0; });
// 1 on light squares (file + rank odd), 0 on dark ones.
inline constexpr auto WhiteSq =
    tables_detail::BySquare([](int s) { return (ColNum[s] + RowNum[s]) % 2; });
// Indexed by WhiteSq: a dark-squared bishop counts 2, a light-squared one 1.
inline constexpr int BishopSquareColor[2] = {2, 1};

// The square that plays for Black the role a square plays for White: the same
// file, the rank mirrored.
inline constexpr auto MirrorSquare =
    tables_detail::BySquare([](int s) { return 110 - 10 * (s / 10) + s % 10; });
int HaveNeighborColummns(int sq1, int sq2);
