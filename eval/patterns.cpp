// Fixed patterns of trapped or blocked pieces, written once from White's side and
// mirrored for Black.
#include "eval/eval.h"
#include "eval/relative.h"

namespace {

template <int S, class Sink> void Patterns(const EvalWeights& w, Sink& sink) {
    using T = SideTraits<S>;
    auto on = [](int square, int code) { return board[Rel<S>(square)]->type == code; };
    auto occupied = [](int square) { return board[Rel<S>(square)]->type != EMPTY; };
    auto add = [&](const Score& entry) { sink.Add(entry, Sign<S>); };
    // A bishop that took a pawn on the enemy's second rank is shut in by the pawn
    // that steps up beside it.
    if ((on(sq::a7, T::Bishop) && on(sq::b6, T::EnemyPawn)) ||
        (on(sq::b8, T::Bishop) && on(sq::c7, T::EnemyPawn)))
        add(w.trapped_bishop);
    if ((on(sq::h7, T::Bishop) && on(sq::g6, T::EnemyPawn)) ||
        (on(sq::g8, T::Bishop) && on(sq::f7, T::EnemyPawn)))
        add(w.trapped_bishop);
    if (on(sq::a6, T::Bishop) && on(sq::b5, T::EnemyPawn)) add(w.half_trapped_bishop);
    if (on(sq::h6, T::Bishop) && on(sq::g5, T::EnemyPawn)) add(w.half_trapped_bishop);
    // A centre pawn that cannot advance keeps its bishop at home.
    if (on(sq::d2, T::Pawn) && occupied(sq::d3) && on(sq::c1, T::Bishop)) add(w.blocked_bishop);
    if (on(sq::e2, T::Pawn) && occupied(sq::e3) && on(sq::f1, T::Bishop)) add(w.blocked_bishop);
    // A king that stepped aside without castling shuts its rook in the corner.
    if ((on(sq::c1, T::King) || on(sq::b1, T::King)) &&
        (on(sq::a1, T::Rook) || on(sq::a2, T::Rook) || on(sq::b1, T::Rook)))
        add(w.shut_in_rook);
    if ((on(sq::f1, T::King) || on(sq::g1, T::King)) &&
        (on(sq::h1, T::Rook) || on(sq::h2, T::Rook) || on(sq::g1, T::Rook)))
        add(w.shut_in_rook);
}

} // namespace

template <class Sink> void PatternTerms(const EvalWeights& w, Sink& sink) {
    Patterns<WHITE>(w, sink);
    Patterns<BLACK>(w, sink);
}
template void PatternTerms(const EvalWeights&, ScoreSink&);
template void PatternTerms(const EvalWeights&, TraceSink&);

Score EvalPatterns() {
    ScoreSink sink;
    PatternTerms(*ActiveWeights, sink);
    return sink.sum;
}
