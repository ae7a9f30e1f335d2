// Every number the evaluation weighs a feature of the position with, in one table
// with a name per entry. Each entry holds a middle-game and an endgame value; the
// evaluation adds up both and takes the one of the position's phase. The classic
// table holds the engine's own numbers. Material is not here: it is the position's
// running count from the configured piece values (position/material).
#pragma once

#include "common/types.h"

// A middle-game and an endgame value, in centipawns from the point of view of the
// side the feature belongs to.
struct Score {
    int mg = 0;
    int eg = 0;

    constexpr Score& operator+=(Score o) {
        mg += o.mg;
        eg += o.eg;
        return *this;
    }
    constexpr Score& operator-=(Score o) {
        mg -= o.mg;
        eg -= o.eg;
        return *this;
    }
    friend constexpr Score operator+(Score a, Score b) { return a += b; }
    friend constexpr Score operator-(Score a, Score b) { return a -= b; }
    friend constexpr Score operator-(Score a) { return {-a.mg, -a.eg}; }
    friend constexpr Score operator*(int n, Score a) { return {n * a.mg, n * a.eg}; }
    friend constexpr bool operator==(Score, Score) = default;
};

// The index of a colour in the entries whose values differ between the colours.
constexpr int ColourIndex(int colour) {
    return colour == WHITE ? 0 : 1;
}

// A value for one phase only.
constexpr Score MiddleGame(int v) {
    return {v, 0};
}
constexpr Score Endgame(int v) {
    return {0, v};
}
// The same value in both phases.
constexpr Score Both(int v) {
    return {v, v};
}

struct EvalWeights {
    // ---- every phase
    // Per square a piece attacks beyond its kind's baseline (the move generators
    // count them): knight, bishop, rook, queen.
    Score mobility[4];
    // Pawns and knights by square, from White's side (Black reads the mirror).
    Score pawn_square[BOARD_CELLS];
    Score knight_square[BOARD_CELLS];
    // The bishop pair while 15 or 16 pawns keep the position closed, and after.
    Score bishop_pair_closed;
    Score bishop_pair;
    Score knight_pair;
    // Per isolated pawn; per isolated pawn again when a side has more than two.
    Score isolated_pawn;
    Score isolated_pawns_many;
    // A passed pawn by its rank (1..8 from its own side), and the same pawn when a
    // pawn of its own guards it from behind.
    Score passed_pawn[9];
    Score passed_pawn_guarded[9];
    // A side without pawns.
    Score no_pawns;
    // Two passed pawns side by side from the fourth rank on: per rank of the two
    // together, for the best such pair.
    Score passed_pair_rank;

    // ---- middle game: piece placement
    Score knight_at_home;    // per knight on b1 or g1
    Score knight_outpost[2]; // an original knight on files c..f, ranks 5 and 6
    Score bishop_at_home;    // an original bishop on its starting square
    Score rook_on_seventh;   // an original rook on the seventh rank
    Score centre_piece;      // per own man on d4, e4, d5, e5

    // ---- middle game: trapped and blocked pieces
    Score trapped_bishop;
    Score half_trapped_bishop;
    Score blocked_bishop;
    Score shut_in_rook;

    // ---- middle game: the king's shelter. Some values differ between the colours:
    // those entries are indexed by ColourIndex.
    Score not_castled;
    Score centre_file_king;
    Score shelter_base;
    Score shelter_hole; // per open g/h (or a/b) file square in front of the king
    Score shelter_f2, shelter_g2, shelter_h2, shelter_h3, shelter_g3;
    Score fianchetto_bishop;       // a bishop on g2 in place of the pawn
    Score fianchetto_hole;         // neither, and no bishop to guard the light squares
    Score fianchetto_hole_aimed;   // and the enemy has one that aims at them
    Score kingside_extra[2];       // Black's pawn on f6
    Score queenside_corner_king;   // king on a1 or b1
    Score queenside_shelter[2][4]; // pawns on c2, b2, a2, a3 (mirrored for Black)
    // A king outside its shelters, per empty square next to it: the three on the
    // rank below (towards rank 1), the three on the rank above, the two beside.
    Score open_king_below;
    Score open_king_above;
    Score open_king_beside;
    // A king walled in by its own pawns, per queen and rook on the board.
    Score closed_shelter;

    // ---- endgame: king placement by ring, and for a bare king on few pieces
    Score central_king, part_central_king, part_edge_king, edge_king;
    Score edge_king_rook_ending; // the defender against rook and pawn
    Score central_bare_king, part_central_bare_king, edge_bare_king;
    Score bare_king_near_corner[2]; // diagonally next to a corner, and beside those
    // A bare king against minor pieces that cannot force a corner: in the middle
    // of an edge, a square off it, and near or in a corner.
    Score bare_king_on_edge[3];
    // The bare king against bishop and knight by its distance from a corner of
    // the bishop's colour (0..7).
    Score kbn_corner_distance[8];
    // Per file and rank between the kings once a bare king was driven to the edge.
    Score king_distance;

    // Past this much (middle game only), nothing but material and the terms before
    // pawn structure is counted.
    int lazy_margin;
};

// The engine's own table.
extern const EvalWeights CLASSIC_WEIGHTS;

// The table the evaluation reads, per thread; the classic one unless a search
// set another.
extern constinit thread_local const EvalWeights* ActiveWeights;
