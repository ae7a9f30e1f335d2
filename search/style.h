// The numbers and switches of one way of searching. The search reads them from
// the limits of the running search wherever a step of it weighs a margin, a
// reduction or a depth; the classic style is the engine's own search.
#pragma once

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
};

// The engine's own search, the default of every search.
inline constexpr SearchStyle CLASSIC_STYLE{};

// The classic search with the techniques of today's engines switched on.
inline constexpr SearchStyle STRONG_STYLE = [] {
    SearchStyle s;
    s.null_dynamic = true;
    s.null_reduction = 3;
    s.lmr_log = true;
    s.lmp_max_depth = 4;
    return s;
}();

// The styles a person can choose, by name; the first is the default.
struct NamedStyle {
    const char* name;
    const SearchStyle* style;
};
inline constexpr NamedStyle SEARCH_STYLES[] = {{"Classic", &CLASSIC_STYLE},
                                               {"Strong", &STRONG_STYLE}};
