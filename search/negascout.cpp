// NegaScout: principal-variation alpha-beta with two transposition tables, null
// move, reverse futility and futility pruning, late-move reductions, a check
// extension and the repetition and fifty-move tests, polling the clock and the
// input every thousand nodes or so. A node goes through numbered steps:
//   1. entry               5. move list
//   2. table probe         6. light ordering
//   3. static evaluation   7. move loop
//   4. pruning             8. end of node
// and, where the style asks for them, 1b. mate distance and 2b. internal
// reduction; where endgame tables are loaded, 2c. their probe. Each step that can
// end the node returns true and leaves its score in *value.
#include <algorithm>
#include <climits>
#include <cmath>

#include "eval/eval.h"
#include "search/endgame_tables.h"
#include "search/search.h"
#include "search/side_ops.h"

using namespace search_ops;

int FutilityPruning(int depth, int eval, int threshold) {
    const SearchStyle& style = TheSearch.limits.style;
    return depth <= SearchStyle::FUTILITY_DEPTH && eval + style.futility_margin[depth] < threshold;
}

int ReverseFutilityPruning(int depth, int eval, int beta) {
    const SearchStyle& style = TheSearch.limits.style;
    return depth <= SearchStyle::FUTILITY_DEPTH && eval - style.futility_margin[depth] >= beta;
}

namespace {

// Scores that mark moves before sorting: the line of the last iteration, the
// table's move, the threat found by the null move.
constexpr int PV_MARK = 127;
constexpr int TABLE_MARK = 126;
constexpr int THREAT_MARK = 110;
// A capture that the static exchange says loses, tried after the quiet moves
// (whose scores reach down to -125).
constexpr int LOSING_CAPTURE_MARK = -127;

// Quiet moves score below zero; so do the captures put behind them.
inline bool IsQuiet(MOVE m) {
    return m.score < 0 && m.score != LOSING_CAPTURE_MARK;
}

// The static evaluations along the current line by ply, each from its side to
// move's view; NO_EVAL where that side was in check. Null moves take a ply.
constexpr int NO_EVAL = INT_MIN;
constexpr int EVAL_PLIES = 2 * MAX_PLY + 8;
constinit thread_local int line_evals[EVAL_PLIES] = {};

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

// What a node knows as it goes through its steps. (Built by a constructor, not
// as an aggregate, which would zero the children's buffers at every node.)
struct Node {
    Node(const NodeSpec& s, LINE* line, int* best)
        : ask(s), style(TheSearch.limits.style), pv(line), best_index(best), other(Other(s.stm)),
          root(s.ply == 1), table((s.ply & 1) ? T_T : Opp_T_T),
          key(move_stack[mv_stack_p].hash_key), excluding(!IsNoMove(s.excluded)), list(s.list),
          count(s.count), n(s.alpha) {}

    NodeSpec ask; // what the node is asked to do; its depth and window may narrow
    const SearchStyle& style;
    LINE* pv;
    int* best_index;
    int other; // the side not to move
    bool root;
    // Step 2: the table of the side to move (they alternate with the ply, so the
    // root's side uses T_T), the key and the table's move.
    tt_st* table;
    uint64_t key;
    MOVE table_move{};
    bool excluding;        // the node leaves a move out, and the table alone
    bool singular = false; // the table move alone holds the node: it is extended
    // Step 3: the static evaluation from the side to move's view, and the pieces.
    int eval = 0;
    int pieces = 0;
    bool improving = false; // the evaluation rose since this side's last node
    // Step 4: the best reply to the null move, the threat the children try early.
    MOVE threat{};
    // Step 5: the moves, and whether a remembered best move leads them.
    MOVE* list;
    int count;
    bool has_best = false;
    bool unsorted = false; // the node's own moves, picked in order as the loop goes
    // Step 7: the best score so far, and what became of the moves.
    int n;
    int searched = 0, pruned = 0, pruned_unmade = 0;
    bool quiet_prunable = false; // futility may prune the node's quiet moves
    // The quiet moves searched so far that did not cut off (the Strong style's
    // history takes from them at a cut-off).
    static constexpr int QUIETS_KEPT = 64;
    MOVE quiets_tried[QUIETS_KEPT];
    int quiets_tried_count = 0;
    // The children share one line and one list buffer.
    LINE child_pv;
    MOVE child_list[MOVE_LIST_SIZE];
    int child_best = -1;
};

// The child node after one move of x, as step 7 prepares it.
struct Child {
    int depth;       // one less than the node's, or the same after a check
    bool prunable;   // a quiet move that futility and reductions may touch
    bool quiet;      // no capture, promotion or killer
    bool in_check;   // the move gives check
    bool follow_pv;  // the move follows the last iteration's line
    int count = 0;   // the evasions handed down after a check, else 0
    int history = 0; // the quiet move's history in the Strong style, else 0
};

// The child searched to depth with the window alpha..beta.
int SearchChild(Node& x, const Child& c, int depth, int alpha, int beta, bool pv_node) {
    const NodeSpec child{.depth = depth,
                         .alpha = alpha,
                         .beta = beta,
                         .ply = x.ask.ply + 1,
                         .stm = x.other,
                         .pv_node = pv_node,
                         .allow_null = true,
                         .in_check = c.in_check,
                         .follow_pv = c.follow_pv,
                         .list = x.child_list,
                         .count = c.count,
                         .hint = IsNoMove(x.threat) ? nullptr : &x.threat};
    return -NegaScout(child, &x.child_pv, &x.child_best);
}

// ln(a) ln(b) in hundredths, for the table reductions.
struct LogProducts {
    static constexpr int SIZE = 64;
    int v[SIZE][SIZE];
    LogProducts() {
        for (int a = 0; a < SIZE; ++a)
            for (int b = 0; b < SIZE; ++b)
                v[a][b] = a > 0 && b > 0 ? static_cast<int>(100 * std::log(a) * std::log(b)) : 0;
    }
};
const LogProducts log_products;

// The table reduction of a late quiet move that gives no check; 0 for others.
int LogReduction(const Node& x, const Child& c) {
    if (!c.quiet || c.in_check || x.ask.in_check || x.searched < 2 || x.ask.depth < 3) return 0;
    const int d = std::min(x.ask.depth, LogProducts::SIZE - 1);
    const int m = std::min(x.searched + 1, LogProducts::SIZE - 1);
    int r = (x.style.lmr_base + 100 * log_products.v[d][m] / x.style.lmr_divisor) / 100;
    if (x.ask.pv_node)
        --r;
    else if (x.style.improving_adjusts && !x.improving)
        ++r;
    r -= c.history / (QUIET_HISTORY_MAX / 2);
    return std::clamp(r, 0, c.depth - 1);
}

// 7b. The child's windows: the first move keeps the node's window and so its kind
// (below a null-window node there is no principal variation); the others get a
// null window, a late quiet move reduced first, and a full re-search when they
// land inside the window.
int SearchWindows(Node& x, const Child& c) {
    const NodeSpec& s = x.ask;
    const int n = x.n;
    if (x.searched == 0) return SearchChild(x, c, c.depth, -s.beta, -n, s.pv_node);
    int v = n + 1;
    if (x.style.lmr_log) {
        const int reduced = c.depth - LogReduction(x, c);
        if (reduced < c.depth) v = SearchChild(x, c, reduced, -n - 1, -n, false);
    } else if (c.prunable && x.searched > x.style.lmr_after && s.depth > x.style.lmr_min_depth) {
        const int reduced = x.searched > x.style.lmr_deeper_after ? s.depth - 3 : s.depth - 2;
        v = SearchChild(x, c, reduced, -n - 1, -n, false);
    }
    if (v > n) {
        v = SearchChild(x, c, c.depth, -n - 1, -n, false);
        if (v > n && v < s.beta) v = SearchChild(x, c, c.depth, -s.beta, -n, true);
    }
    return v;
}

// 2. Table probe: an entry deep enough for the window ends the node; away from the
// principal variation any bound that decides it will do, on it only an exact
// score, and never at the root.
bool ProbeTable(Node& x, int* value) {
    int table_value = 0;
    const NodeSpec& s = x.ask;
    bool hit = false;
    if (x.excluding) return false;
    if (!s.pv_node)
        hit = Check_TT(x.table, s.alpha, s.beta, s.depth, x.key, &table_value, &x.table_move);
    else if (s.ply > 1)
        hit = Check_TT_PV(x.table, s.depth, x.key, &table_value, &x.table_move);
    *value = table_value;
    return hit;
}

// 1b. Mate-distance pruning: below the root, no score beats mating at once or
// falls below being mated here.
bool NarrowToMateDistance(Node& x, int* value) {
    if (!x.style.mate_distance || x.root) return false;
    const int distance = mv_stack_p - TheSearch.Starting_Mv;
    x.ask.alpha = std::max(x.ask.alpha, distance - MATE_SCORE);
    x.ask.beta = std::min(x.ask.beta, MATE_SCORE - distance - 1);
    *value = x.ask.alpha;
    return x.ask.alpha >= x.ask.beta;
}

// 2b. Internal iterative reduction: a deep node that knows no best move, neither
// from the table nor from the last iteration's line, is searched a ply less deep.
void ReduceWithoutBestMove(Node& x) {
    NodeSpec& s = x.ask;
    if (x.style.iir_min_depth == 0 || x.root || x.excluding || s.in_check ||
        s.depth < x.style.iir_min_depth || !IsNoMove(x.table_move))
        return;
    if (s.follow_pv && TheSearch.GlobalPV.length > s.ply - 1) return;
    --s.depth;
}

// 2c. Endgame tables: below the root, a position they hold takes their score. The
// probe takes the library's own lock; the search takes none.
bool ProbeEndgame(const Node& x, int* value) {
    return !x.root &&
           ProbeEndgameTables(x.ask.stm, mv_stack_p - TheSearch.Starting_Mv, x.ask.depth, value);
}

// 3b. A table bound that lies beyond the evaluation on its own side, or an exact
// score, is the better estimate for the pruning that follows, however shallow
// its search was. The improving test keeps the evaluation itself.
void SharpenByTable(Node& x) {
    int bound = 0, depth = 0, v = 0;
    if (!Entry_TT(x.table, x.key, &bound, &depth, &v) || std::abs(v) >= MATE_THRESHOLD) return;
    if (bound == TT_EXACT || (bound == TT_LOWER && v > x.eval) || (bound == TT_UPPER && v < x.eval))
        x.eval = v;
}

// 3. Static evaluation; a board without mating material is a draw. Where the
// style asks, the table sharpens it (3b).
bool Evaluate(Node& x, int* value) {
    x.eval = StaticEval(&x.pieces);
    if (x.pieces == 0) {
        if (!x.excluding) Update_TT(x.table, x.ask.depth, 0, TT_EXACT, x.key, MOVE{});
        *value = 0;
        return true;
    }
    x.eval = SideToMoveEval(x.eval, x.ask.stm);
    const int ply = std::min(x.ask.ply, EVAL_PLIES - 1);
    if (x.ask.in_check) {
        line_evals[ply] = NO_EVAL;
    } else {
        line_evals[ply] = x.eval;
        x.improving = ply < 3 || line_evals[ply - 2] == NO_EVAL || x.eval > line_evals[ply - 2];
    }
    if (x.style.table_sharpens_eval && !x.excluding) SharpenByTable(x);
    return false;
}

// 4. Pruning before the moves, never in check: reverse futility after a quiet
// move far enough above beta, then the null move, which lets the opponent move
// twice and keeps its best reply as the threat.
bool PruneNode(Node& x, int* value) {
    const NodeSpec& s = x.ask;
    if (s.in_check || x.excluding) return false;
    if (x.style.rfp_max_depth > 0) {
        const int margin = x.style.rfp_margin * (s.depth - (x.improving ? 1 : 0));
        if (x.pieces > x.style.futility_min_pieces && !s.pv_node &&
            s.depth <= x.style.rfp_max_depth && x.eval < MATE_THRESHOLD &&
            x.eval - margin >= s.beta) {
            *value = x.eval;
            return true;
        }
    } else if (x.pieces > x.style.futility_min_pieces && !s.pv_node &&
               move_stack[mv_stack_p].move.score < 0 &&
               ReverseFutilityPruning(s.depth, x.eval, s.beta)) {
        *value = x.eval;
        return true;
    }
    if (!s.allow_null || x.pieces <= x.style.null_min_pieces) return false;
    int reduction =
        s.depth >= x.style.null_deep_from ? x.style.null_reduction_deep : x.style.null_reduction;
    if (x.style.null_dynamic) {
        // Not in a window of mate scores: the null move says nothing of a shorter mate.
        if (s.pv_node || x.eval < s.beta || s.depth < 2 || std::abs(s.beta) >= MATE_THRESHOLD)
            return false;
        reduction = x.style.null_reduction + s.depth / x.style.null_depth_divisor +
                    std::min(3, (x.eval - s.beta) / x.style.null_eval_divisor);
        if (reduction > s.depth - 1) reduction = s.depth - 1;
    } else if (s.depth <= reduction) {
        return false;
    }
    const NodeSpec null_node{.depth = s.depth - 1 - reduction,
                             .alpha = -s.beta,
                             .beta = -s.alpha,
                             .ply = s.ply + 1,
                             .stm = x.other,
                             .pv_node = s.pv_node,
                             .list = x.child_list};
    const int v = -NegaScout(null_node, &x.child_pv, &x.child_best);
    if (x.child_best >= 0) x.threat = x.child_list[x.child_best];
    if (v < s.beta) return false;
    *value = v;
    return true;
}

// 5b. The Strong style orders the quiet moves by its own history, the counter
// move of the opponent's last move first; they keep scores below zero, as
// quiet moves have.
constexpr int COUNTER_MOVE_SCORE = -1;
constexpr int QUIET_SCORE_MID = -24;
constexpr int QUIET_SCORE_SPAN = 22; // -46 .. -2

void ScoreQuietMoves(Node& x) {
    const int stm = x.ask.stm;
    const MOVE counter = CounterMoveTo(stm, move_stack[mv_stack_p].move);
    for (int i = 0; i < x.count; ++i) {
        MOVE& m = x.list[i];
        if (m.score >= 0) continue;
        m.score = static_cast<int8_t>(
            !IsNoMove(counter) && SameSquares(m, counter)
                ? COUNTER_MOVE_SCORE
                : QUIET_SCORE_MID + QuietHistoryOf(stm, m) * QUIET_SCORE_SPAN / QUIET_HISTORY_MAX);
    }
}

// 5. Move list: a node handed no moves generates them and marks the known best
// (the last iteration's line, the table's move, the parent's threat); the loop
// then picks them best first, so that a node cut off early sorts little.
void PrepareMoves(Node& x) {
    const NodeSpec& s = x.ask;
    if (x.count != 0) return;
    MOVE* const list = x.list;
    x.count = AllMoves(s.stm, list, s.ply - 1);
    MOVE pv_move{};
    if (s.follow_pv && TheSearch.GlobalPV.length > s.ply - 1)
        pv_move = TheSearch.GlobalPV.moves[s.ply - 1];
    for (int i = 0; i < x.count; ++i) {
        if (!IsNoMove(pv_move) && SameSquares(list[i], pv_move)) {
            list[i].score = PV_MARK;
            x.has_best = true;
        } else if (!IsNoMove(x.table_move) && SameSquares(list[i], x.table_move)) {
            list[i].score = TABLE_MARK;
            x.has_best = true;
        } else if (s.hint && SameSquares(list[i], *s.hint)) {
            list[i].score = THREAT_MARK;
        }
    }
    if (x.style.quiet_history) ScoreQuietMoves(x);
    x.unsorted = true;
}

// 6. Light ordering: below the root, a deep node with no remembered best move
// picks its first move by a short search. No legal move there: stalemate.
bool OrderByLightSearch(Node& x, int* value) {
    const NodeSpec& s = x.ask;
    if (x.root || x.has_best || s.in_check || s.depth <= x.style.light_order_min_depth)
        return false;
    SortMoves(x.list, x.count);
    x.unsorted = false;
    int light_depth = s.depth / 3;
    if (light_depth > x.style.light_order_max_depth) light_depth = x.style.light_order_max_depth;
    int best = s.alpha, best_pos = -1, legal = 0;
    for (int i = 0; i < x.count; ++i) {
        Make(&x.list[i]);
        if (InCheck(s.stm)) {
            TakeBack();
            continue;
        }
        ++legal;
        const int v = -Negalight(light_depth - 1, -s.beta, -best, x.other);
        TakeBack();
        if (v > best) {
            best = v;
            best_pos = i;
            if (best >= s.beta) break;
        }
    }
    if (best_pos >= 0) {
        std::swap(x.list[best_pos], x.list[0]);
    } else if (legal == 0) {
        Update_TT(x.table, s.depth, 0, TT_EXACT, x.key, MOVE{});
        *value = 0;
        return true;
    }
    return false;
}

// At the root the previous best move now fails: the search thinks longer. A
// score cut short by the clock says nothing.
void NoteRootFailLow(const Node& x, MOVE move, int score, MOVE reply) {
    SearchState& S = TheSearch;
    if (!x.root || S.cut_short || MoveWord(move) != MoveWord(S.GlobalPV.moves[0]) ||
        x.ask.depth <= 4 || score >= S.ngmax - 50)
        return;
    S.danger = 1;
    if (S.reporter)
        S.reporter->Danger(x.ask.depth, score, SearchElapsed(), S.g_nodes, S.GlobalPV.moves[0],
                           reply);
}

// The number of moves a shallow node searches before late-move pruning.
int LateMoveCount(const Node& x) {
    const int count = x.style.lmp_base + x.ask.depth * x.ask.depth;
    return x.style.improving_adjusts && !x.improving ? count / 2 : count;
}

// Whether a move takes a piece worth less than the one that takes it: the
// captures whose exchange may lose. Castling, en passant, promotions and killers
// take nothing on their square.
bool TakesLesserPiece(MOVE move) {
    const int victim = board[move.to]->type;
    return victim != EMPTY && PieceValFromType[victim] < PieceValFromType[board[move.from]->type];
}

// Whether the static exchange of a move loses too much to search it in a shallow
// node away from the principal variation: captures by a margin per ply, quiet
// moves that cannot give check by a margin that grows with the depth squared.
bool ExchangeLoses(const Node& x, MOVE move) {
    const NodeSpec& s = x.ask;
    if (s.depth > x.style.see_prune_depth || s.pv_node || s.in_check || x.searched == 0)
        return false;
    if (IsQuiet(move)) {
        // A quiet move loses at most the piece that makes it.
        const int margin = x.style.see_quiet_margin * s.depth * s.depth;
        if (PieceValFromType[board[move.from]->type] <= margin) return false;
        return !ExchangeAtLeast(s.stm, move, -margin) && !QuietMoveMayCheck(s.stm, move);
    }
    return TakesLesserPiece(move) &&
           !ExchangeAtLeast(s.stm, move, -x.style.see_capture_margin * s.depth);
}

// The Strong style tries a capture of a lesser piece that loses material in the
// exchange after the quiet moves: true when the move picked at i was put back.
bool PutBackLosingCapture(Node& x, int i) {
    MOVE& m = x.list[i];
    if (m.score <= 1 || m.score >= THREAT_MARK) return false; // quiet, killer or marked
    if (!TakesLesserPiece(m) || ExchangeAtLeast(x.ask.stm, m, 0)) return false;
    m.score = LOSING_CAPTURE_MARK;
    return true;
}

// Whether a checking move just made loses no material in the exchange on its
// square: judged on the board before it, where the exchange starts.
bool CheckKeepsMaterial(int stm, MOVE& move) {
    TakeBack();
    const bool keeps = ExchangeAtLeast(stm, move, 0);
    Make(&move);
    return keeps;
}

// What became of one move of the loop.
enum class MoveDone {
    Skipped,  // illegal, or pruned before or after it was made
    Searched, // *score and *reply hold its result; the move is taken back
    CutShort, // the iteration must end: the node returns at once
};

// 7a. One move: futility before making it, legality, the draw tests, the check
// extension or futility after making it, then the child's windows.
MoveDone SearchMove(Node& x, int i, int* score, MOVE* reply, bool* quiet, int* piece_code) {
    const NodeSpec& s = x.ask;
    MOVE& move = x.list[i];
    if (x.excluding && SameMove(move, x.ask.excluded)) return MoveDone::Skipped;
    const int history = x.style.quiet_history && IsQuiet(move) ? QuietHistoryOf(s.stm, move) : 0;
    if (x.root) {
        if (move.prom == 0) return MoveDone::Skipped; // excluded by the root driver
        if (TheSearch.reporter)
            TheSearch.reporter->RootMove(s.depth, move, x.searched + 1, SearchElapsed());
        Make(&move);
    } else {
        // Futility before the move is made, for a quiet move that cannot give check
        // or repeat a position: its legality is left open, and looked at only if
        // the node ends with no move searched.
        if (x.quiet_prunable && IsQuiet(move) && FutilityPruning(s.depth - 1, x.eval, x.n) &&
            !QuietMoveMayCheck(s.stm, move) && !MoveMayRepeat(move)) {
            ++x.pruned_unmade;
            return MoveDone::Skipped;
        }
        // Late-move pruning: enough moves searched in a shallow node.
        if (s.depth <= x.style.lmp_max_depth && x.quiet_prunable && IsQuiet(move) &&
            x.searched >= LateMoveCount(x) && !QuietMoveMayCheck(s.stm, move)) {
            ++x.pruned_unmade;
            return MoveDone::Skipped;
        }
        if (ExchangeLoses(x, move)) {
            ++x.pruned_unmade;
            return MoveDone::Skipped;
        }
        Make(&move);
        if (InCheck(s.stm)) {
            TakeBack();
            return MoveDone::Skipped;
        }
    }
    // The child probes the other side's table and evaluates: start loading its
    // bucket and its pawn entry now.
    Prefetch_TT(x.table == T_T ? Opp_T_T : T_T, move_stack[mv_stack_p].hash_key);
    PrefetchPawnEntry();
    *reply = MOVE{};
    *score = 0;
    x.child_best = -1;

    if (!CheckForDraw() && !FiftyMoveRuleDraws(x.other, HalfMoveClock())) {
        MOVE checks[CHECK_LIST_SIZE];
        int checkers = 0;
        const int gives_check = CheckInfo(x.other, checks, &checkers);
        const LINE& last_pv = TheSearch.GlobalPV;
        Child c{.depth = s.depth - 1,
                .prunable = false,
                .quiet = IsQuiet(move),
                .in_check = gives_check != 0,
                .follow_pv = s.follow_pv && last_pv.length > s.ply - 1 &&
                             SameSquares(move, last_pv.moves[s.ply - 1]),
                .history = history};
        if (gives_check) {
            // Check extension, for a check that loses no material in the exchange
            // where the style asks; the evasions are generated here, once.
            c.depth = s.depth;
            if (x.style.check_extension_see && !x.root && !CheckKeepsMaterial(s.stm, move))
                c.depth = s.depth - 1;
            c.count = Evasions(x.other, x.child_list, checks, gives_check, checkers);
            SortMoves(x.child_list, c.count);
        } else if (x.singular && SameMove(move, x.table_move)) {
            c.depth = s.depth;
        } else {
            c.prunable = x.quiet_prunable && IsQuiet(move);
            if (c.prunable && FutilityPruning(c.depth, x.eval, x.n)) {
                TakeBack();
                ++x.pruned;
                return MoveDone::Skipped;
            }
        }
        *score = SearchWindows(x, c);
        if (x.child_best >= 0) {
            *reply = x.child_list[x.child_best];
            NoteRootFailLow(x, move, *score, *reply);
        }
    }
    const int to = move.to;
    *piece_code = board[to]->type;
    TakeBack();
    if (SearchCutShort()) {
        TheSearch.cut_short = true;
        return MoveDone::CutShort;
    }
    *quiet = board[to]->type == EMPTY;
    return MoveDone::Searched;
}

// 7-. Singular extension: a table move whose lower bound, less a margin, none of
// the other moves reaches in a search of half the depth is extended; when they
// reach it and it is at beta, the node is cut off.
bool TestSingular(Node& x, int* value) {
    const NodeSpec& s = x.ask;
    if (x.style.singular_min_depth == 0 || s.depth < x.style.singular_min_depth || x.root ||
        x.excluding || s.in_check || IsNoMove(x.table_move))
        return false;
    int bound = 0, depth = 0, v = 0;
    if (!Entry_TT(x.table, x.key, &bound, &depth, &v) || bound == TT_UPPER || depth < s.depth - 3 ||
        std::abs(v) >= MATE_THRESHOLD)
        return false;
    const int singular_beta = v - x.style.singular_margin * s.depth;
    MOVE list[MOVE_LIST_SIZE];
    LINE line;
    int best = -1;
    const NodeSpec others{.depth = (s.depth - 1) / 2,
                          .alpha = singular_beta - 1,
                          .beta = singular_beta,
                          .ply = s.ply,
                          .stm = s.stm,
                          .list = list,
                          .excluded = x.table_move};
    const int others_value = NegaScout(others, &line, &best);
    if (TheSearch.cut_short) return false;
    if (others_value < singular_beta) {
        x.singular = true;
    } else if (singular_beta >= s.beta) {
        *value = singular_beta;
        return true;
    }
    return false;
}

// 7. Move loop: each move that raises the best score takes the line; one that
// reaches beta ends the node, remembered as a killer and in the table.
bool SearchMoves(Node& x, int* value) {
    const NodeSpec& s = x.ask;
    x.n = s.alpha;
    x.quiet_prunable = x.pieces > x.style.futility_min_pieces && !s.pv_node && !s.in_check;
    if (TestSingular(x, value)) return true;
    for (int i = 0; i < x.count; ++i) {
        PollSearchSometimes();
        if (x.unsorted) {
            PickMove(x.list, i, x.count);
            while (x.style.losing_captures_last && PutBackLosingCapture(x, i))
                PickMove(x.list, i, x.count);
        }
        int score = 0, piece_code = 0;
        MOVE reply{};
        bool quiet = false;
        const uint64_t nodes_before = TheSearch.g_nodes;
        const MoveDone done = SearchMove(x, i, &score, &reply, &quiet, &piece_code);
        if (done == MoveDone::Skipped) continue;
        if (done == MoveDone::CutShort) {
            *value = x.n;
            return true;
        }
        if (score > x.n) {
            x.n = score;
            *x.best_index = i;
            if (x.root) TheSearch.best_move_nodes = TheSearch.g_nodes - nodes_before;
            if (!IsNoMove(reply))
                ExtendLine(x.pv, reply, x.child_pv);
            else
                x.pv->length = 0;
            if (x.n >= s.beta) {
                if (quiet) UpdateKillers(s.stm, s.ply, x.list[i]);
                if (quiet && x.style.quiet_history)
                    RewardQuietCutoff(s.stm, x.list[i], x.quiets_tried, x.quiets_tried_count,
                                      s.depth, move_stack[mv_stack_p].move);
                if (!x.excluding) Update_TT(x.table, s.depth, x.n, TT_LOWER, x.key, x.list[i]);
                *value = x.n;
                return true;
            }
            if (quiet && !x.style.quiet_history)
                UpdateHistory(s.stm, piece_code, x.list[i].to, s.depth);
        }
        if (quiet && x.style.quiet_history && x.quiets_tried_count < Node::QUIETS_KEPT)
            x.quiets_tried[x.quiets_tried_count++] = x.list[i];
        ++x.searched;
    }
    return false;
}

// 8. End of node: no move searched or pruned, and none pruned unmade that is
// legal, is mate or stalemate; then the store, exact when alpha was raised.
int EndNode(Node& x) {
    const NodeSpec& s = x.ask;
    int n = x.n;
    if (x.excluding) return n; // no other move: the caller's bound stands
    if (x.searched == 0 && x.pruned == 0 &&
        !(x.pruned_unmade > 0 && HasLegalMove(s.stm, x.list, x.count))) {
        n = s.in_check ? (mv_stack_p - TheSearch.Starting_Mv) - MATE_SCORE : 0;
        *x.best_index = -1;
    }
    if (n > s.alpha)
        Update_TT(x.table, s.depth, n, TT_EXACT, x.key,
                  *x.best_index >= 0 ? x.list[*x.best_index] : MOVE{});
    else
        Update_TT(x.table, s.depth, n, TT_UPPER, x.key, MOVE{});
    return n;
}

} // namespace

int NegaScout(const NodeSpec& ask, LINE* pv, int* best_index) {
    // 1. Entry: depth 0 is quiescence; past the deepest ply too.
    pv->length = 0;
    *best_index = -1;
    if (ask.depth == 0) return Quiescence(ask.alpha, ask.beta, ask.stm);
    ++TheSearch.g_nodes;
    if (mv_stack_p - TheSearch.Starting_Mv > MAX_PLY)
        return Quiescence(ask.alpha, ask.beta, ask.stm);

    Node x(ask, pv, best_index);
    int value = 0;
    if (NarrowToMateDistance(x, &value)) return value; // 1b
    if (ProbeTable(x, &value)) return value;           // 2
    ReduceWithoutBestMove(x);                          // 2b
    if (ProbeEndgame(x, &value)) return value;         // 2c
    if (Evaluate(x, &value)) return value;             // 3
    if (PruneNode(x, &value)) return value;            // 4
    PrepareMoves(x);                                   // 5
    if (OrderByLightSearch(x, &value)) return value;   // 6
    if (SearchMoves(x, &value)) return value;          // 7
    return EndNode(x);                                 // 8
}
