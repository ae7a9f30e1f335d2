// Constant tables between the 120-cell board and 8x8 coordinates, and the text
// of a square ("e4") both ways.
#pragma once

#include <array>

#include "common/types.h"

namespace squares_detail {

constexpr bool IsPlaying(int s) {
    return s >= 21 && s <= 98 && s % 10 >= 1 && s % 10 <= 8;
}

template <typename F> constexpr std::array<int, BOARD_CELLS> ByCell(int border, F f) {
    std::array<int, BOARD_CELLS> t{};
    for (int s = 0; s < BOARD_CELLS; ++s) t[s] = IsPlaying(s) ? f(s) : border;
    return t;
}

} // namespace squares_detail

// 8x8 index (a1 = 0, h8 = 63) to board square.
inline constexpr std::array<int, 64> board64 = [] {
    std::array<int, 64> t{};
    for (int i = 0; i < 64; ++i) t[i] = 21 + 10 * (i / 8) + i % 8;
    return t;
}();
// Board square to 8x8 index; -1 on every other cell.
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

// ---- square text: file letter a..h, rank digit 1..8
constexpr bool IsFileLetter(char c) {
    return c >= 'a' && c <= 'h';
}
constexpr bool IsRankDigit(char c) {
    return c >= '1' && c <= '8';
}
// The square named by the first two characters of text ("e4" gives 55), or
// SQ_NONE when they name none. Reads the second character only after a file letter.
constexpr int SquareFromText(const char* text) {
    if (!IsFileLetter(text[0]) || !IsRankDigit(text[1])) return SQ_NONE;
    return 21 + (text[0] - 'a') + 10 * (text[1] - '1');
}
// Writes the two characters that name a playing square at out; no terminator.
constexpr void SquareToText(int square, char* out) {
    out[0] = static_cast<char>('a' + (square % 10 - 1));
    out[1] = static_cast<char>('1' + (square / 10 - 2));
}
