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
constexpr int ISOLATED_PAWN = 10;
constexpr int ISOLATED_PAWN_ENDGAME = 8;
constexpr int NO_PAWN_ENDGAME = 50;
constexpr int PASSED_SEVENTH_RANK = 20;

// Slots 8..15 hold the pawns; a promoted pawn keeps its slot under another code.
template <int S> bool IsPawnRecord(const PIECE& p) {
    return p.square != 0 && p.type == SideTraits<S>::Pawn;
}

// White's point of view; counts the isolated pawns of side S into count.
template <int S> int IsolatedPawns(int& count) {
    const PIECE* pool = Pool<S>();
    count = 0;
    for (int i = FIRST_PAWN_SLOT; i < 16; ++i) {
        if (!IsPawnRecord<S>(pool[i])) continue;
        bool isolated = true;
        for (int j = FIRST_PAWN_SLOT; j < 16 && isolated; ++j)
            if (j != i && IsPawnRecord<S>(pool[j]) &&
                HaveNeighborColummns(pool[i].square, pool[j].square))
                isolated = false;
        if (isolated) ++count;
    }
    return -Sign<S> * ISOLATED_PAWN * count;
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

template <int S> int PassedPawnBonus(int square) {
    using T = SideTraits<S>;
    if (!IsPassed<S>(square)) return 0;
    const int rank = RelRank<S>(square);
    int bonus = 2;
    if (rank >= 4) bonus += 8;
    if (rank >= 5) bonus += 12;
    if (rank >= 6) bonus += 16;
    // A pawn guarded from behind by another pawn cannot be won by the king alone.
    const int behind = square - T::Up;
    if (board[behind - 1]->type == T::Pawn || board[behind + 1]->type == T::Pawn)
        bonus += bonus / 2;
    if (rank == 7) bonus += PASSED_SEVENTH_RANK;
    return bonus;
}

// White's point of view; leaves each pawn's bonus in its record.
template <int S> int PassedPawns() {
    PIECE* pool = Pool<S>();
    int score = 0;
    for (int i = FIRST_PAWN_SLOT; i < 16; ++i) {
        PIECE& p = pool[i];
        if (!IsPawnRecord<S>(p)) continue;
        p.eval_bonus = PassedPawnBonus<S>(p.square);
        score += Sign<S> * p.eval_bonus;
    }
    return score;
}

// White's point of view.
template <int S> int EndgamePawns(int pawns, int isolated) {
    const PIECE* pool = Pool<S>();
    int score = 0;
    if (pawns == 0) score -= NO_PAWN_ENDGAME;
    if (isolated > 0) score -= ISOLATED_PAWN_ENDGAME * isolated;
    if (isolated > 2) score -= ISOLATED_PAWN_ENDGAME * isolated;
    // Passed pawns count twice; two of them side by side from the fourth rank on
    // are worth more the further they stand. Only neighbouring slots are paired.
    int best_pair = 0;
    for (int d = FIRST_PAWN_SLOT; d < 16; ++d) {
        const PIECE& p = pool[d];
        if (!IsPawnRecord<S>(p) || p.eval_bonus == 0) continue;
        score += p.eval_bonus;
        if (d == FIRST_PAWN_SLOT) continue;
        const PIECE& q = pool[d - 1];
        if (!IsPawnRecord<S>(q) || q.eval_bonus == 0) continue;
        const int rank_p = RelRank<S>(p.square), rank_q = RelRank<S>(q.square);
        if (rank_p >= 4 && rank_q >= 4 && HaveNeighborColummns(p.square, q.square))
            best_pair = std::max(best_pair, 8 * (rank_p + rank_q));
    }
    return Sign<S> * (score + best_pair);
}

} // namespace

PawnStructure EvalPawnStructure() {
    PawnStructure result{};
    result.score =
        IsolatedPawns<WHITE>(result.isolated_white) + IsolatedPawns<BLACK>(result.isolated_black);
    result.score += PassedPawns<WHITE>() + PassedPawns<BLACK>();
    return result;
}

int EndgamePawnTerms(const PawnStructure& structure, int white_pawns, int black_pawns) {
    return EndgamePawns<WHITE>(white_pawns, structure.isolated_white) +
           EndgamePawns<BLACK>(black_pawns, structure.isolated_black);
}
