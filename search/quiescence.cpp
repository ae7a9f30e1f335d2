// Quiescence (captures and promotions at the leaves) and the light fixed-depth
// search used to order moves.
#include <utility>

#include "eval/eval.h"
#include "search/search.h"
#include "search/side_ops.h"

using namespace search_ops;

// Quiescence goes through four steps: 1. entry (the clock and the stop), 2. the
// node's own (2a. the static evaluation, 2b. the table, where the style keeps it,
// 2c. stand pat), 3. the deltas (nothing can reach alpha), 4. the captures.
int Quiescence(int alpha, int beta, int stm) {
    // 1. Entry. A root search that must end unwinds at once; every caller throws
    // away what it gets, so the answer is never a bare evaluation cut off by the
    // clock.
    ++TheSearch.g_nodes;
    if (Phase != SearchPhase::Idle) {
        PollSearchSometimes();
        if (Phase == SearchPhase::Iterating ? SearchCutShort() : MustStop()) {
            TheSearch.cut_short = true;
            return alpha;
        }
    }

    // 2a. The static evaluation comes before the table: while it is computed, the
    // table's bucket, which the parent asked for right after its move, arrives.
    int pieces = 0;
    const int score = StaticEval(&pieces);
    if (pieces == 0) return 0; // dead draw by material

    // 2b. The table of the side to move, where the style keeps it: a bound that
    // decides the node ends it.
    tt_st* table = nullptr;
    const uint64_t key = move_stack[mv_stack_p].hash_key;
    if (TheSearch.limits.style.quiescence_table && Phase != SearchPhase::Idle) {
        table = stm == TheSearch.root_stm ? T_T : Opp_T_T;
        int value = 0;
        MOVE move{};
        if (Check_TT(table, alpha, beta, 0, key, &value, &move)) return value;
    }
    const int alpha_in = alpha;
    // Fail-hard: what the node stores, unless the clock cut it short, and returns.
    const auto done = [&](int v, int bound) {
        if (table && !TheSearch.cut_short) Update_TT(table, 0, v, bound, key, MOVE{});
        return v;
    };

    // 2c. Stand pat, one point less per ply for the side to move, whichever colour.
    const int ply = mv_stack_p - TheSearch.Starting_Mv;
    const int stand_pat = SideToMoveEval(score, stm) - ply;
    if (stand_pat >= beta) return done(beta, TT_LOWER);
    if (ply > MAX_PLY) return stand_pat;

    // 3. Big delta: not even winning a queen (two after a promotion) reaches alpha.
    int big_delta = QUEEN_V + PAWN_V;
    if (move_stack[mv_stack_p].kind == MV_PROMOTION) big_delta += QUEEN_V - PAWN_V;
    if (stand_pat + big_delta < alpha) return alpha;
    if (stand_pat > alpha) alpha = stand_pat;

    // 4. Captures; delta: the victim's value and a margin must still reach alpha.
    // With the exchange test, a capture of a lesser piece that loses material in
    // the exchange is not searched.
    const SearchStyle& style = TheSearch.limits.style;
    MOVE list[MOVE_LIST_SIZE];
    const int count = Captures(stm, list);
    if (count == 0) return stand_pat;
    for (int i = 0; i < count; ++i) {
        const int gain = PieceValFromType[board[list[i].to]->type];
        if (stand_pat + gain + style.delta_margin < alpha) continue;
        if (style.see_quiescence && gain < PieceValFromType[board[list[i].from]->type] &&
            !ExchangeAtLeast(stm, list[i], 0))
            continue;
        Make(&list[i]);
        // The reply evaluates, then probes the other side's table: start loading
        // its pawn entry and its bucket now.
        PrefetchPawnEntry();
        if (table) Prefetch_TT(table == T_T ? Opp_T_T : T_T, move_stack[mv_stack_p].hash_key);
        if (InCheck(stm)) {
            TakeBack();
            continue;
        }
        const int v = -Quiescence(-beta, -alpha, Other(stm));
        TakeBack();
        if (v >= beta) return done(beta, TT_LOWER);
        if (v > alpha) alpha = v;
    }
    return done(alpha, alpha > alpha_in ? TT_EXACT : TT_UPPER);
}

int Negalight(int depth, int alpha, int beta, int stm) {
    if (depth == 0) return Quiescence(alpha, beta, stm);
    MOVE list[MOVE_LIST_SIZE];
    const int count = AllMoves(stm, list, -1);
    SortMoves(list, count);
    int legal = 0;
    for (int i = 0; i < count; ++i) {
        Make(&list[i]);
        if (InCheck(stm)) {
            TakeBack();
            continue;
        }
        const int v = -Negalight(depth - 1, -beta, -alpha, Other(stm));
        TakeBack();
        if (v > alpha) alpha = v;
        if (alpha >= beta) return alpha;
        ++legal;
    }
    if (legal) return alpha;
    return InCheck(stm) ? (mv_stack_p - TheSearch.Starting_Mv) - MATE_SCORE : 0;
}

int PlayAndSortMoves(MOVE* list, int count, int stm, int depth, int k) {
    if (count <= 0) return -MATE_SCORE;
    int scores[MOVE_LIST_SIZE];
    for (int i = 0; i < count; ++i) {
        if (list[i].prom == 0) {
            scores[i] = -MATE_SCORE; // excluded as illegal by the root driver
            continue;
        }
        Make(&list[i]);
        scores[i] = -Negalight(depth - 1, -MATE_SCORE, MATE_SCORE, stm);
        TakeBack();
    }
    // Selection sort of the first k places; of equal scores the earliest wins.
    for (int i = 0; i < k && i < count; ++i) {
        int best = -MATE_SCORE - 1, at = -1;
        for (int j = i; j < count; ++j) {
            if (scores[j] > best) {
                best = scores[j];
                at = j;
            }
        }
        if (at < 0) continue;
        std::swap(list[i], list[at]);
        std::swap(scores[i], scores[at]);
    }
    return scores[0];
}
