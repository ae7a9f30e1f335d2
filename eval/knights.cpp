// Knights posted on the enemy's half of the board, away from the edge files.
#include "eval/eval.h"
#include "eval/relative.h"

namespace {

// White's point of view.
template <int S> Score KnightOutpost(int square) {
    const int file = ColNum[square];
    if (file < 3 || file > 6) return {};
    const int rank = RelRank<S>(square);
    if (rank != 5 && rank != 6) return {};
    return Sign<S> * ActiveWeights->knight_outpost[rank - 5];
}

} // namespace

Score WhiteKnightMiddleGameEval(int square) {
    return KnightOutpost<WHITE>(square);
}

Score BlackKnightMiddleGameEval(int square) {
    return KnightOutpost<BLACK>(square);
}
