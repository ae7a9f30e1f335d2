// The numbers and switches of one way of searching. The search reads them from
// the limits of the running search wherever a step of it weighs a margin, a
// reduction or a depth; the classic style is the engine's own search.
#pragma once

#include "eval/weights.h"

struct SearchStyle {
    // Futility margins by remaining depth (0..FUTILITY_DEPTH): a quiet move whose
    // static evaluation plus the margin stays below alpha is pruned; a node whose
    // evaluation minus the margin reaches beta after a quiet move returns at once.
    static constexpr int FUTILITY_DEPTH = 3;
    int futility_margin[FUTILITY_DEPTH + 1] = {0, 240, 450, 600};
    // Reverse futility and futility need more pieces than this on the board, the
    // null move more than null_min_pieces: with few pieces zugzwang is common.
    int futility_min_pieces = 7;
    int null_min_pieces = 5;
    // The null move searches depth - 1 - R, R being null_reduction, and
    // null_reduction_deep from null_deep_from plies on.
    int null_reduction = 2;
    int null_reduction_deep = 3;
    int null_deep_from = 7;
    // Late-move reductions: quiet moves after the first lmr_after searched ones,
    // in nodes deeper than lmr_min_depth, are searched at depth - 2, and at
    // depth - 3 after lmr_deeper_after moves.
    int lmr_after = 3;
    int lmr_deeper_after = 7;
    int lmr_min_depth = 4;
    // Below the root, a node deeper than light_order_min_depth with no remembered
    // best move picks its first move by a light search of depth / 3 plies, at
    // most light_order_max_depth.
    int light_order_min_depth = 5;
    int light_order_max_depth = 4;
    // Quiescence: a capture whose victim plus this margin cannot reach alpha is
    // not searched.
    int delta_margin = 200;

    // The switches below are off in the classic style.
    // Null move only away from the principal variation and with the evaluation at
    // beta or above, R = null_reduction + depth / null_depth_divisor, plus one per
    // null_eval_divisor above beta (three at most).
    bool null_dynamic = false;
    int null_depth_divisor = 6;
    int null_eval_divisor = 200;
    // Late-move reductions by a table: a quiet move is reduced by
    // (lmr_base + 100 ln(depth) ln(move number) / lmr_divisor) / 100 plies, one
    // ply less on the principal variation, and never to below depth 1.
    bool lmr_log = false;
    int lmr_base = 75;
    int lmr_divisor = 225;
    // Late-move pruning: at depth lmp_max_depth or less (0: never), a node away
    // from the principal variation skips its remaining quiet moves once
    // lmp_base + depth² moves were searched.
    int lmp_max_depth = 0;
    int lmp_base = 3;
    // Whether the evaluation against the same side's two plies before (rising:
    // "improving") adjusts the pruning: one ply more of late-move reduction away
    // from the principal variation, half the late-move pruning count, one depth
    // less of reverse futility margin when it does not rise.
    bool improving_adjusts = false;
    // Reverse futility by depth: at depth rfp_max_depth or less (0: the futility
    // table above), a node away from the principal variation whose evaluation
    // stands rfp_margin per ply of depth above beta returns it.
    int rfp_max_depth = 0;
    int rfp_margin = 80;
    // Static exchange: quiescence skips the captures that lose material; at depth
    // see_prune_depth or less (0: never), away from the principal variation and
    // after a first move, a capture that loses more than see_capture_margin per
    // ply of depth, or a quiet move that loses more than see_quiet_margin times
    // the depth squared, is not searched.
    bool see_quiescence = false;
    int see_prune_depth = 0;
    int see_capture_margin = 100;
    int see_quiet_margin = 30;
    // Captures of a lesser piece that lose material in the exchange are tried
    // after the quiet moves.
    bool losing_captures_last = false;
    // Quiescence reads the transposition table of the side to move, ending a node
    // on an entry whose bound decides it, and stores what each node found.
    bool quiescence_table = false;
    // Internal iterative reduction: a node of depth iir_min_depth or more (0:
    // never) with no remembered best move is searched one ply less deep, in place
    // of the light ordering search.
    int iir_min_depth = 0;
    // Mate-distance pruning: no score can beat a mate already found nearer the root.
    bool mate_distance = false;
    // Below the root, only a check that loses no material in the static exchange
    // is extended; off: every check is.
    bool check_extension_see = false;
    // Singular extension: in a node of depth singular_min_depth or more (0: never)
    // whose table move has a lower bound from at most three plies shallower, the
    // other moves are searched to half the depth against that bound less
    // singular_margin per ply. When all fail, the table move is extended by a ply;
    // when the bound they beat is still at beta, the node is cut off.
    int singular_min_depth = 0;
    int singular_margin = 2;
    // A mate found is final, and the search ends, once an iteration's depth is
    // this many times its length.
    int mate_final_factor = 1;
    // Aspiration: from depth aspiration_min_depth, an iteration opens a window of
    // aspiration_window either side of the last score, widened on each failure
    // (0: the whole window).
    int aspiration_window = 0;
    int aspiration_min_depth = 5;
    // The quiet history that learns from every cut-off, with a malus for the quiet
    // moves searched before it, and counter moves: they order the quiet moves
    // (the counter move right after the killers) and move each one's late-move
    // reduction by up to two plies either way. Off: the generators' history. The
    // memory lasts the game, halved as each search begins.
    bool quiet_history = false;
    // The time manager: after a completed iteration, a timed search stops once
    // soft_time_percent of its allotment is gone (0: it uses the whole allotment),
    // half as long again for each recent change of the best move, a quarter
    // longer after a drop of the score.
    int soft_time_percent = 0;
    // With it (0: off), that time is scaled by (factor - share) / (factor - 50),
    // share being the percentage of the last iteration's nodes the best move took:
    // 1 at half of them, less above (the move is settled), more below.
    int best_move_nodes_factor = 0;
    // The transposition tables in buckets of four slots that share none, a store
    // taking the position's own slot, else the oldest search's, else the
    // shallowest; off: the two-slot buckets that overlap, the deeper result kept.
    bool aged_table_buckets = false;
    // A table bound beyond the static evaluation, on the side it bounds, stands in
    // for it in the node's pruning (the improving test keeps the evaluation).
    bool table_sharpens_eval = false;
    // The side to move's bonus for the move in hand, added to every static
    // evaluation the search takes from its view (0: none).
    int tempo = 0;
    // The evaluation's weight table.
    const EvalWeights* weights = &CLASSIC_WEIGHTS;
};

// How long a timed search of the style may have run, after a completed
// iteration, before it starts no new one: soft_time_percent of the allotment
// (0: the whole), longer by an eighth per point of instability (4 for each recent
// change of the best move, halved each iteration) and by a quarter after a
// score drop; with best_move_nodes_factor, scaled by the share (percent) of the
// iteration's nodes its best move took. Never more than the allotment.
constexpr long long SoftTimeMs(const SearchStyle& style, int allotment_ms, int instability,
                               bool dropped, int best_share) {
    if (style.soft_time_percent == 0) return allotment_ms;
    long long soft = static_cast<long long>(allotment_ms) * style.soft_time_percent / 100;
    soft = soft * (8 + instability) / 8;
    if (dropped) soft = soft * 5 / 4;
    if (const int factor = style.best_move_nodes_factor; factor > 0)
        soft = soft * (factor - best_share) / (factor - 50);
    return soft < allotment_ms ? soft : allotment_ms;
}

// The engine's own search, the default of every search.
inline constexpr SearchStyle CLASSIC_STYLE{};

// The classic search with the techniques of today's engines switched on.
inline constexpr SearchStyle STRONG_STYLE = [] {
    SearchStyle s;
    s.null_dynamic = true;
    s.null_reduction = 3;
    s.lmr_log = true;
    s.lmp_max_depth = 5;
    s.improving_adjusts = true;
    s.rfp_max_depth = 7;
    s.see_quiescence = true;
    s.see_prune_depth = 6;
    s.losing_captures_last = true;
    s.quiescence_table = true;
    s.iir_min_depth = 4;
    s.light_order_min_depth = 1000;
    s.mate_distance = true;
    s.check_extension_see = true;
    s.singular_min_depth = 7;
    s.mate_final_factor = 2;
    s.aspiration_window = 30;
    s.soft_time_percent = 55;
    s.best_move_nodes_factor = 150;
    s.aged_table_buckets = true;
    s.tempo = 15;
    s.table_sharpens_eval = true;
    s.quiet_history = true;
    s.weights = &TUNED_WEIGHTS;
    return s;
}();

// The styles a person can choose, by name; the first is the default.
struct NamedStyle {
    const char* name;
    const SearchStyle* style;
};
inline constexpr NamedStyle SEARCH_STYLES[] = {{"Classic", &CLASSIC_STYLE},
                                               {"Strong", &STRONG_STYLE}};
