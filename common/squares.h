// Constant tables between the 120-cell board and 8x8 coordinates.
#pragma once

#include <array>

#include "common/types.h"

namespace squares_detail {

constexpr bool IsPlaying(int s) {
    return s >= 21 && s <= 98 && s % 10 >= 1 && s % 10 <= 8;
}

template <typename F> constexpr std::array<int, BOARD_CELLS> ByCell(int border, F f) {
    std::array<int, BOARD_CELLS> t{};
    for (int s = 0; s < 120; ++s) t[s] = IsPlaying(s) ? f(s) : border;
    return t;
}

} // namespace squares_detail

// 8x8 index (a1 = 0, h8 = 63) to board square.
inline constexpr std::array<int, 64> board64 = [] {
    std::array<int, 64> t{};
    for (int i = 0; i < 64; ++i) t[i] = 21 + 10 * (i / 8) + i % 8;
    return t;
}();
// Board square to 8x8 index; -1 on the border, 0 in the unused cells 120..127.
inline constexpr std::array<int, BOARD_CELLS> boardXY =
    squares_detail::ByCell(-1, [](int s) { return 8 * (s / 10 - 2) + (s % 10 - 1); });
// Rank 1..8 and file 1..8 of a playing square; 0 elsewhere.
inline constexpr std::array<int, BOARD_CELLS> RowNum =
    squares_detail::ByCell(0, [](int s) { return s / 10 - 1; });
inline constexpr std::array<int, BOARD_CELLS> ColNum =
    squares_detail::ByCell(0, [](int s) { return s % 10; });

constexpr bool IsPlayingSquare(int s) {
    return squares_detail::IsPlaying(s);
}

// Whether a playing square lies on the outer ring of the board.
constexpr bool IsEdgeSquare(int s) {
    return IsPlayingSquare(s) && (s % 10 == 1 || s % 10 == 8 || s / 10 == 2 || s / 10 == 9);
}
