// Knights posted on the enemy's half of the board, away from the edge files.
#include "eval/eval.h"
#include "eval/relative.h"

// Files 3 to 6 and the side's own ranks 5 and 6 count; a black knight on d4 is on its rank 5, so
// entry 0 is added with Black's sign.
template <int S, class Sink> void KnightOutpost(const EvalWeights& w, Sink& sink, int square) {
    const int file = ColNum[square];
    if (file < 3 || file > 6) return;
    const int rank = RelRank<S>(square);
    if (rank == 5 || rank == 6) sink.Add(w.knight_outpost[rank - 5], Sign<S>);
}
// The body is visible only here, so a new sink type needs its own instantiations.
template void KnightOutpost<WHITE>(const EvalWeights&, ScoreSink&, int);
template void KnightOutpost<BLACK>(const EvalWeights&, ScoreSink&, int);
template void KnightOutpost<WHITE>(const EvalWeights&, TraceSink&, int);
template void KnightOutpost<BLACK>(const EvalWeights&, TraceSink&, int);

Score WhiteKnightMiddleGameEval(int square) {
    ScoreSink sink;
    KnightOutpost<WHITE>(*ActiveWeights, sink, square);
    return sink.sum;
}

// Already signed for White's point of view, so a caller adds it rather than subtracting.
Score BlackKnightMiddleGameEval(int square) {
    ScoreSink sink;
    KnightOutpost<BLACK>(*ActiveWeights, sink, square);
    return sink.sum;
}
