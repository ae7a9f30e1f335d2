// NegaScout: principal-variation alpha-beta with two transposition tables, null
// move, reverse futility and futility pruning, late-move reductions, a check
// extension and the repetition and fifty-move tests, polling the clock and the
// input every thousand nodes or so.
#include "eval/eval.h"
#include "search/search.h"
#include "search/side_ops.h"

using namespace search_ops;

const int FutilityMargins[4] = {0, 240, 450, 600};

int FutilityPruning(int depth, int eval, int threshold) {
    return depth <= 3 && eval + FutilityMargins[depth] < threshold;
}

int ReverseFutilityPruning(int depth, int eval, int beta) {
    return depth <= 3 && eval - FutilityMargins[depth] >= beta;
}

namespace {

// Scores that mark moves before sorting: the line of the last iteration, the
// table's move, the threat found by the null move.
constexpr int PV_MARK = 127;
constexpr int TABLE_MARK = 126;
constexpr int THREAT_MARK = 110;

inline bool SameSquares(MOVE a, MOVE b) {
    return a.from == b.from && a.to == b.to;
}

// The continuation of a node: the reply, then the child's own line.
void ExtendLine(LINE* pv, MOVE reply, const LINE& child) {
    pv->moves[0] = reply;
    int n = child.length;
    if (n > 49) n = 49;
    for (int i = 0; i < n; ++i) pv->moves[i + 1] = child.moves[i];
    pv->length = n + 1;
}

// Whether any move of the list is legal for the side to move.
bool HasLegalMove(int stm, const MOVE* list, int count) {
    for (int i = 0; i < count; ++i) {
        Make(&list[i]);
        const bool legal = !InCheck(stm);
        TakeBack();
        if (legal) return true;
    }
    return false;
}

} // namespace

int NegaScout(const NodeSpec& node, LINE* pv, int* best_index) {
    const int depth = node.depth, alpha = node.alpha, beta = node.beta, ply = node.ply;
    const int stm = node.stm;
    const bool pv_node = node.pv_node, in_check = node.in_check;
    MOVE* const list = node.list;
    int count = node.count;

    // Entry.
    pv->length = 0;
    *best_index = -1;
    if (depth == 0) return Quiescence(alpha, beta, stm);
    ++TheSearch.g_nodes;
    if (mv_stack_p - TheSearch.Starting_Mv > MAX_PLY) return Quiescence(alpha, beta, stm);

    // Table probe; the table alternates with the ply so the root's side uses T_T.
    tt_st* const table = (ply & 1) ? T_T : Opp_T_T;
    const uint64_t key = move_stack[mv_stack_p].hash_key;
    MOVE table_move{};
    int table_value = 0;
    if (!pv_node) {
        if (Check_TT(table, alpha, beta, depth, key, &table_value, &table_move)) return table_value;
    } else if (ply > 1) {
        if (Check_TT_PV(table, depth, key, &table_value, &table_move)) return table_value;
    }

    // Static evaluation, from the side to move's point of view.
    int pieces = 0;
    int eval = StaticEval(&pieces);
    if (pieces == 0) {
        Update_TT(table, depth, 0, TT_EXACT, key, MOVE{});
        return 0;
    }
    if (stm == BLACK) eval = -eval;

    const int other = Other(stm);
    MOVE threat{};
    LINE child_pv;
    MOVE child_list[MOVE_LIST_SIZE];
    int child_best = -1;

    if (!in_check) {
        // Reverse futility: after a quiet move, far enough above beta.
        if (pieces > 7 && !pv_node && move_stack[mv_stack_p].move.score < 0 &&
            ReverseFutilityPruning(depth, eval, beta))
            return eval;
        // Null move: let the opponent move twice; the best reply is the threat.
        const int reduction = depth > 6 ? 3 : 2;
        if (node.allow_null && depth > reduction && pieces > 5) {
            const NodeSpec null_node{.depth = depth - 1 - reduction,
                                     .alpha = -beta,
                                     .beta = -alpha,
                                     .ply = ply + 1,
                                     .stm = other,
                                     .pv_node = pv_node,
                                     .allow_null = false,
                                     .in_check = false,
                                     .follow_pv = false,
                                     .list = child_list,
                                     .count = 0,
                                     .hint = nullptr};
            const int v = -NegaScout(null_node, &child_pv, &child_best);
            if (child_best >= 0) threat = child_list[child_best];
            if (v >= beta) return v;
        }
    }
    const MOVE* const child_hint = IsNoMove(threat) ? nullptr : &threat;

    // Move list: generate, mark the known best moves, sort.
    bool has_best = false;
    if (count == 0) {
        count = AllMoves(stm, list, ply - 1);
        MOVE pv_move{};
        if (node.follow_pv && TheSearch.GlobalPV.length > ply - 1)
            pv_move = TheSearch.GlobalPV.moves[ply - 1];
        for (int i = 0; i < count; ++i) {
            if (!IsNoMove(pv_move) && SameSquares(list[i], pv_move)) {
                list[i].score = PV_MARK;
                has_best = true;
            } else if (!IsNoMove(table_move) && SameSquares(list[i], table_move)) {
                list[i].score = TABLE_MARK;
                has_best = true;
            } else if (node.hint && SameSquares(list[i], *node.hint)) {
                list[i].score = THREAT_MARK;
            }
        }
        SortMoves(list, count);
    }
    const bool root = ply == 1;

    // Light ordering: with no remembered best move, a short search picks the first.
    if (!root && !has_best && !in_check && depth > 5) {
        int light_depth = depth / 3;
        if (light_depth > 4) light_depth = 4;
        int best = alpha, best_pos = -1, legal = 0;
        for (int i = 0; i < count; ++i) {
            Make(&list[i]);
            if (InCheck(stm)) {
                TakeBack();
                continue;
            }
            ++legal;
            const int v = -Negalight(light_depth - 1, -beta, -best, other);
            TakeBack();
            if (v > best) {
                best = v;
                best_pos = i;
                if (best >= beta) break;
            }
        }
        if (best_pos >= 0) {
            std::swap(list[best_pos], list[0]);
        } else if (legal == 0) {
            Update_TT(table, depth, 0, TT_EXACT, key, MOVE{}); // stalemate
            return 0;
        }
    }

    // Move loop.
    int n = alpha, searched = 0, pruned = 0, pruned_unmade = 0;
    // Whether the node's quiet moves may be pruned by futility.
    const bool quiet_prunable = pieces > 7 && !pv_node && !in_check;
    for (int i = 0; i < count; ++i) {
        PollSearchSometimes();
        if (root) {
            if (list[i].prom == 0) continue; // excluded by the root driver
            Make(&list[i]);
        } else {
            // Futility before the move is made, for a quiet move that cannot give
            // check or repeat a position: its legality is left open, and looked at
            // only if the node ends with no move searched.
            if (quiet_prunable && list[i].score < 0 && FutilityPruning(depth - 1, eval, n) &&
                !QuietMoveMayCheck(stm, list[i]) && !MoveMayRepeat(list[i])) {
                ++pruned_unmade;
                continue;
            }
            Make(&list[i]);
            if (InCheck(stm)) {
                TakeBack();
                continue;
            }
        }
        MOVE reply{};
        int s = 0;
        child_best = -1;
        if (!CheckForDraw() && !FiftyMoveRuleDraws(other, HalfMoveClock())) {
            MOVE checks[CHECK_LIST_SIZE];
            int checkers = 0;
            const int gives_check = CheckInfo(other, checks, &checkers);
            int new_depth = depth - 1, child_count = 0;
            bool prunable = false;
            if (gives_check) {
                // Check extension; the evasions are generated here, once.
                new_depth = depth;
                child_count = Evasions(other, child_list, checks, gives_check, checkers);
                SortMoves(child_list, child_count);
            } else {
                prunable = quiet_prunable && list[i].score < 0;
                if (prunable && FutilityPruning(new_depth, eval, n)) {
                    TakeBack();
                    ++pruned;
                    continue;
                }
            }
            const LINE& last_pv = TheSearch.GlobalPV;
            const bool child_follows = node.follow_pv && last_pv.length > ply - 1 &&
                                       SameSquares(list[i], last_pv.moves[ply - 1]);
            auto search = [&](int d, int a, int b, bool p) {
                const NodeSpec child{.depth = d,
                                     .alpha = a,
                                     .beta = b,
                                     .ply = ply + 1,
                                     .stm = other,
                                     .pv_node = p,
                                     .allow_null = true,
                                     .in_check = gives_check != 0,
                                     .follow_pv = child_follows,
                                     .list = child_list,
                                     .count = child_count,
                                     .hint = child_hint};
                return -NegaScout(child, &child_pv, &child_best);
            };
            if (searched == 0) {
                // The first move keeps the node's window and so its kind: below a
                // null-window node there is no principal variation.
                s = search(new_depth, -beta, -n, pv_node);
            } else {
                // Late-move reduction of quiet moves, then the null-window test and,
                // when it succeeds inside the window, the full re-search.
                if (prunable && searched > 3 && depth > 4)
                    s = search(searched > 7 ? depth - 3 : depth - 2, -n - 1, -n, false);
                else
                    s = n + 1;
                if (s > n) {
                    s = search(new_depth, -n - 1, -n, false);
                    if (s > n && s < beta) s = search(new_depth, -beta, -n, true);
                }
            }
            if (child_best >= 0) {
                reply = child_list[child_best];
                // At the root: the previous best move now fails; think longer. A
                // score cut short by the clock says nothing.
                if (root && !TheSearch.cut_short &&
                    MoveWord(list[i]) == MoveWord(TheSearch.GlobalPV.moves[0]) && depth > 4 &&
                    s < TheSearch.ngmax - 50) {
                    TheSearch.danger = 1;
                    if (TheSearch.reporter)
                        TheSearch.reporter->Danger(depth, s, SearchElapsed(), TheSearch.g_nodes,
                                                   TheSearch.GlobalPV.moves[0], reply);
                }
            }
        }
        const int to = list[i].to;
        const int piece_code = board[to]->type;
        TakeBack();
        if (SearchCutShort()) {
            TheSearch.cut_short = true;
            return n;
        }

        if (s > n) {
            n = s;
            *best_index = i;
            if (!IsNoMove(reply))
                ExtendLine(pv, reply, child_pv);
            else
                pv->length = 0;
            const bool quiet = board[to]->type == EMPTY;
            if (n >= beta) {
                if (quiet) UpdateKillers(stm, ply, list[i]);
                Update_TT(table, depth, n, TT_LOWER, key, list[i]);
                return n;
            }
            if (quiet) UpdateHistory(stm, piece_code, to, depth);
        }
        ++searched;
    }

    // End of node: mate or stalemate, then the store.
    if (searched == 0 && pruned == 0 && !(pruned_unmade > 0 && HasLegalMove(stm, list, count))) {
        n = in_check ? (mv_stack_p - TheSearch.Starting_Mv) - MATE_SCORE : 0;
        *best_index = -1;
    }
    if (n > alpha)
        Update_TT(table, depth, n, TT_EXACT, key, *best_index >= 0 ? list[*best_index] : MOVE{});
    else
        Update_TT(table, depth, n, TT_UPPER, key, MOVE{});
    return n;
}
