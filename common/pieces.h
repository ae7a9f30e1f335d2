// Piece letters as FEN, the board diagram and the move text write them: upper
// case for White, lower case for Black.
#pragma once

#include "common/types.h"

// The letter of each piece code; 0 for the codes that are no piece.
inline constexpr char PieceLetter[18] = {0, 0, 'P', 'N', 'B', 'R', 'Q', 'K', 0,
                                         0, 0, 0,   'p', 'n', 'b', 'r', 'q', 'k'};
static_assert(PieceLetter[WPAWN] == 'P' && PieceLetter[WKING] == 'K' && PieceLetter[BPAWN] == 'p' &&
              PieceLetter[BKING] == 'k');

// The piece code of a letter; EMPTY for a character that is no piece letter.
constexpr int PieceFromLetter(char c) {
    for (int code = WPAWN; code <= BKING; ++code)
        if (c != 0 && PieceLetter[code] == c) return code;
    return EMPTY;
}

// The kind (WKNIGHT .. WQUEEN) of a promotion letter n, b, r or q in either case
// ("e7e8Q" is as common in move text as "e7e8q"); EMPTY for any other character.
constexpr int PromotionKind(char c) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    const int code = PieceFromLetter(lower);
    return code >= BKNIGHT && code <= BQUEEN ? code - BLACK_OFFSET : EMPTY;
}

// The letter (lower case) of a promotion to a piece code of either colour; 0 for
// codes that are no knight, bishop, rook or queen.
constexpr char PromotionLetter(int code) {
    const int kind = code > BLACK_OFFSET ? code - BLACK_OFFSET : code;
    return kind >= WKNIGHT && kind <= WQUEEN ? PieceLetter[kind + BLACK_OFFSET] : 0;
}
