// Helpers shared by the evaluation tests.
#pragma once

#include <string>

#include "eval/eval.h"

struct EvalResult {
    int score;
    int out;
};

// Evaluates the position on the board.
inline EvalResult Evaluate() {
    EvalResult r{};
    r.score = StaticEval(&r.out);
    return r;
}

// The pawn table's key for the position on the board, in its phase.
inline uint64_t CurrentPawnTableKey() {
    int pieces = 0, pawns = 0, rooks = 0, queens = 0;
    for (int s = 21; s <= 98; ++s) {
        const int type = board[s]->type;
        if (type <= 0) continue;
        const int kind = type > BLACK_OFFSET ? type - BLACK_OFFSET : type;
        ++pieces;
        pawns += kind == WPAWN;
        rooks += kind == WROOK;
        queens += kind == WQUEEN;
    }
    return PawnTableKey(move_stack[mv_stack_p].pawn_key,
                        IsMiddleGame(pieces, pawns, rooks, queens));
}

// The pawn hash entry of the position on the board.
inline PawnHashEntry& CurrentPawnEntry() {
    return PawnHashSlot(CurrentPawnTableKey());
}

// Empties the pawn hash entry of the position on the board, so that the next
// evaluation computes its pawn structure afresh. A pawnless position keeps key 0,
// which an empty entry matches.
inline void ForgetPawnEntry() {
    CurrentPawnEntry() = PawnHashEntry{};
}

// The same position with the colours exchanged: ranks reversed, letters swapped,
// the other side to move.
inline std::string FlipFen(const std::string& fen) {
    const std::size_t space = fen.find(' ');
    const std::string placement = fen.substr(0, space);
    std::string flipped;
    std::size_t end = placement.size();
    while (true) {
        const std::size_t slash = placement.rfind('/', end - 1);
        const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
        if (!flipped.empty()) flipped += '/';
        for (std::size_t i = begin; i < end; ++i) {
            const char c = placement[i];
            flipped += std::isupper(static_cast<unsigned char>(c))
                           ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                           : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (slash == std::string::npos) break;
        end = slash;
    }
    const bool white_to_move = space == std::string::npos || fen.compare(space + 1, 1, "b") != 0;
    return flipped + (white_to_move ? " b" : " w");
}
