// Every number the evaluation weighs a feature of the position with, in one table
// with a name per entry. Each entry holds a middle-game and an endgame value; the
// evaluation adds up both and takes the one of the position's phase. The classic
// table holds the engine's own numbers. Material is not here: it is the position's
// running count from the configured piece values (position/material).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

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

    // ---- the tapered form only: material, and square tables for every piece
    Score material[5]; // pawn, knight, bishop, rook, queen
    Score bishop_square[BOARD_CELLS];
    Score rook_square[BOARD_CELLS];
    Score queen_square[BOARD_CELLS];
    Score king_square[BOARD_CELLS];
    // Per rook on a file without pawns, and on a file with only the enemy's.
    Score rook_open_file;
    Score rook_half_open_file;
    // Per pawn on a file that holds another pawn of its side ahead of it.
    Score doubled_pawn;
    // Per enemy knight, bishop, rook and queen that a pawn attacks.
    Score pawn_threat[4];
    // Per enemy knight, bishop, rook and queen within two squares of the king.
    Score king_zone_piece[4];
    // Per passed pawn: each king's distance to the square in front of it, times
    // the pawn's rank beyond the third; and a passed pawn whose square in front
    // is taken.
    Score passed_own_king_distance;
    Score passed_enemy_king_distance;
    Score passed_blocked;
    // Per bishop, per pawn of its own on squares of its colour.
    Score bishop_own_pawns;
    // A knight on its fourth to sixth rank, guarded by a pawn of its own, that no
    // enemy pawn can drive away.
    Score knight_safe_outpost;

    // How the entries are put together; no entry of their own.
    struct Form {
        // Tapered: the middle-game and endgame sums are blended by the phase, and
        // material counts from the entries above. Otherwise the phase test picks
        // one sum, and material is the position's running count.
        bool tapered = false;
        // The shelter counts half without queens (rounded down from White's view).
        bool halve_king_safety_without_queens = false;
        // Past this much (middle game only, 0: never), nothing but material and the
        // terms before pawn structure is counted.
        int lazy_margin = 0;
        // What a knight, bishop, rook and queen add to the phase; the sum is
        // held to PHASE_MAX, where the middle game is whole.
        int phase[4] = {1, 1, 2, 4};
        // Mixed into the pawn-table keys, so that tables never share pawn scores.
        uint64_t pawn_key_salt = 0;
    } form;
};

// The entries of a table, counted in Scores.
inline constexpr int WEIGHT_ENTRIES = static_cast<int>(offsetof(EvalWeights, form) / sizeof(Score));
inline constexpr int PHASE_MAX = 24;

// A score at a phase: the middle-game value at PHASE_MAX, the endgame value at 0,
// in proportion between.
constexpr int Blend(Score s, int phase) {
    return (s.mg * phase + s.eg * (PHASE_MAX - phase)) / PHASE_MAX;
}

// Where the terms add their entries: a plain sum, or one that also counts how often
// each entry was added (the trace a tuner fits the weights on).
struct ScoreSink {
    Score sum;
    void Add(const Score& entry, int n) { sum += n * entry; }
    // A value that is no multiple of one entry.
    void AddFixed(Score value) { sum += value; }
};

struct TraceSink {
    Score sum;
    const EvalWeights* weights;
    int* counts;        // WEIGHT_ENTRIES of them, from White's point of view
    bool linear = true; // the sum is the weighted counts
    void Add(const Score& entry, int n) {
        sum += n * entry;
        const auto at =
            reinterpret_cast<const char*>(&entry) - reinterpret_cast<const char*>(weights);
        counts[at / static_cast<std::ptrdiff_t>(sizeof(Score))] += n;
    }
    void AddFixed(Score value) {
        sum += value;
        linear = false;
    }
};

// The engine's own table.
extern const EvalWeights CLASSIC_WEIGHTS;
// The classic numbers in the tapered form, material included: where a tuning
// starts.
extern const EvalWeights UNTUNED_WEIGHTS;
// The table fitted to self-play results (eval/tuned_weights.cpp, written by
// tenby-tune).
extern const EvalWeights TUNED_WEIGHTS;

// A member of the table by name: its first entry and its shape (rows x cols
// entries; square tables have one per board cell, only the playing squares used).
struct WeightGroup {
    const char* name;
    std::size_t first;
    int rows, cols;
};
std::span<const WeightGroup> WeightGroups();

// The entries of a table as one array, and back.
inline const Score* EntriesOf(const EvalWeights& w) {
    return reinterpret_cast<const Score*>(&w);
}
inline Score* EntriesOf(EvalWeights& w) {
    return reinterpret_cast<Score*>(&w);
}

// The table the evaluation reads, per thread; the classic one unless a search
// set another.
extern constinit thread_local const EvalWeights* ActiveWeights;
