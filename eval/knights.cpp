// Knights posted on the enemy's half of the board, away from the edge files.
#include "eval/eval.h"
#include "eval/relative.h"

namespace {

// White's point of view.
template <int S> int KnightOutpost(int square) {
    const int file = ColNum[square];
    if (file < 3 || file > 6) return 0;
    switch (RelRank<S>(square)) {
    case 5: return Sign<S> * 2;
    case 6: return Sign<S> * 4;
    default: return 0;
    }
}

} // namespace

int WhiteKnightMiddleGameEval(int square) {
    return KnightOutpost<WHITE>(square);
}

int BlackKnightMiddleGameEval(int square) {
    return KnightOutpost<BLACK>(square);
}
