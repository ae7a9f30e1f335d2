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
};

// The engine's own search, the default of every search.
inline constexpr SearchStyle CLASSIC_STYLE{};
