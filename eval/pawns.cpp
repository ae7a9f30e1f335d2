// Pawn structure: isolated and passed pawns, and the endgame's pawn terms. Only
// run on a pawn hash miss, so they may loop over the pawns freely.
#include <algorithm>

#include "eval/eval.h"
#include "eval/relative.h"
#include "eval/tables.h"

PawnHashEntry* P_T_T = nullptr;
int PMAX_TT = 0x3FFFFF;

namespace {

constexpr int FIRST_PAWN_SLOT = 8;

// Slots 8..15 hold the pawns; a promoted pawn keeps its slot under another code.
template <int S> bool IsPawnRecord(const PIECE& p) {
    return p.square != 0 && p.type == SideTraits<S>::Pawn;
}

// Counts the isolated pawns of side S.
template <int S> int IsolatedPawns() {
    const PIECE* pool = Pool<S>();
    int count = 0;
    for (int i = FIRST_PAWN_SLOT; i < 16; ++i) {
        if (!IsPawnRecord<S>(pool[i])) continue;
        bool isolated = true;
        for (int j = FIRST_PAWN_SLOT; j < 16 && isolated; ++j)
            if (j != i && IsPawnRecord<S>(pool[j]) &&
                HaveNeighborColummns(pool[i].square, pool[j].square))
                isolated = false;
        if (isolated) ++count;
    }
    return count;
}

// A pawn is passed when no enemy pawn stands ahead of it on its own file or the
// two beside it.
template <int S> bool IsPassed(int square) {
    using T = SideTraits<S>;
    for (int s = square + T::Up; BeforeLastRank<S>(s); s += T::Up)
        if (board[s - 1]->type == T::EnemyPawn || board[s]->type == T::EnemyPawn ||
            board[s + 1]->type == T::EnemyPawn)
            return false;
    return true;
}

// A pawn guarded from behind by another pawn cannot be won by the king alone.
template <int S> bool GuardedFromBehind(int square) {
    using T = SideTraits<S>;
    const int behind = square - T::Up;
    return board[behind - 1]->type == T::Pawn || board[behind + 1]->type == T::Pawn;
}

// Side S's pawn terms; leaves each pawn's middle-game passed-pawn bonus in its
// record (0 when it is not passed).
template <int S, class Sink> void SidePawns(const EvalWeights& w, Sink& sink, int isolated) {
    PIECE* pool = Pool<S>();
    sink.Add(w.isolated_pawn, Sign<S> * isolated);
    if (isolated > 2) sink.Add(w.isolated_pawns_many, Sign<S> * isolated);
    int pawns = 0;
    bool passed[16] = {};
    // Two passed pawns side by side from the fourth rank on are worth more the
    // further they stand. Only neighbouring slots are paired.
    int best_pair_ranks = 0;
    for (int i = FIRST_PAWN_SLOT; i < 16; ++i) {
        PIECE& p = pool[i];
        if (!IsPawnRecord<S>(p)) continue;
        ++pawns;
        p.eval_bonus = 0;
        if (!IsPassed<S>(p.square)) continue;
        passed[i] = true;
        const int rank = RelRank<S>(p.square);
        const Score& bonus =
            GuardedFromBehind<S>(p.square) ? w.passed_pawn_guarded[rank] : w.passed_pawn[rank];
        p.eval_bonus = bonus.mg;
        sink.Add(bonus, Sign<S>);
        if (i == FIRST_PAWN_SLOT || !passed[i - 1]) continue;
        const PIECE& q = pool[i - 1];
        const int rank_q = RelRank<S>(q.square);
        if (rank >= 4 && rank_q >= 4 && HaveNeighborColummns(p.square, q.square))
            best_pair_ranks = std::max(best_pair_ranks, rank + rank_q);
    }
    if (pawns == 0) sink.Add(w.no_pawns, Sign<S>);
    if (best_pair_ranks) sink.Add(w.passed_pair_rank, Sign<S> * best_pair_ranks);
}

} // namespace

template <class Sink> void PawnTerms(const EvalWeights& w, Sink& sink, PawnStructure* counts) {
    counts->isolated_white = IsolatedPawns<WHITE>();
    counts->isolated_black = IsolatedPawns<BLACK>();
    SidePawns<WHITE>(w, sink, counts->isolated_white);
    SidePawns<BLACK>(w, sink, counts->isolated_black);
}
template void PawnTerms(const EvalWeights&, ScoreSink&, PawnStructure*);
template void PawnTerms(const EvalWeights&, TraceSink&, PawnStructure*);

PawnStructure EvalPawnStructure() {
    PawnStructure result{};
    ScoreSink sink;
    PawnTerms(*ActiveWeights, sink, &result);
    result.score = sink.sum;
    return result;
}
