// The classic table: the engine's own numbers.
#include "eval/weights.h"

#include <cstddef>

#include "eval/relative.h"
#include "eval/tables.h"

namespace {

// The pawn square table from White's side: pawns that block the bishops at home
// cost, the centre pawns on the fourth rank and every advanced pawn gain.
constexpr int PawnSquare(int s) {
    const int rank = RowNum[s], file = ColNum[s];
    int v = 0;
    // These tests and the rank 4 one together decide what a first double step is worth: a d2 pawn
    // costs 8 and gains 2 on d4, a swing of 10, while the c pawn swings by 8.
    if (rank == 2 && (file == 4 || file == 5)) v -= 8;
    if (rank == 2 && file == 3) v -= 6;
    if (rank == 4 && file >= 3 && file <= 5) v += 2;
    // The three rank tests are cumulative, not exclusive: a pawn gets 2 on the fifth rank, 2 + 5 =
    // 7 on the sixth and 2 + 5 + 20 = 27 on the seventh.
    if (rank >= 5) v += 2;
    if (rank >= 6) v += 5;
    if (rank >= 7) v += 20;
    return v;
}

// A passed pawn's bonus by rank, and with a guard from behind (half as much again).
constexpr int PASSED_BY_RANK[9] = {0, 0, 2, 2, 10, 22, 38, 38, 0};
constexpr int PASSED_SEVENTH_RANK = 20;

constexpr int Passed(int rank, bool guarded) {
    int v = PASSED_BY_RANK[rank];
    // The guard's half is taken before the seventh-rank extra, so that extra is never scaled. On
    // rank 7 an unguarded pawn gets 38 + 20 = 58 and a guarded one 38 + 19 + 20 = 77; on rank 4 it
    // is 10 against 15.
    if (guarded) v += v / 2;
    if (rank == 7) v += PASSED_SEVENTH_RANK;
    return v;
}

constexpr EvalWeights Classic() {
    // Value-initialisation sets every entry to 0, and whatever is not assigned below stays there.
    // That includes material and the other square tables, which belong to the tapered form.
    EvalWeights w{};
    for (Score& m : w.mobility) m = Both(1);
    constexpr int KNIGHT_BY_RING[4] = {-4, 0, 2, 4};
    // Only playing squares are visited, so border cells keep 0. Ring returns 0 to 3 and indexes
    // KNIGHT_BY_RING directly: a knight on a1 gets -4, one on d4 gets 4.
    for (int s : board64) {
        w.pawn_square[s] = Both(PawnSquare(s));
        w.knight_square[s] = Both(KNIGHT_BY_RING[tables_detail::Ring(s)]);
    }
    w.bishop_pair_closed = Both(18);
    w.bishop_pair = Both(35);
    w.knight_pair = Both(10);
    // The endgame counts its isolated pawns again, and passed pawns twice.
    w.isolated_pawn = {-10, -18};
    // This comes on top of isolated_pawn, for each such pawn. Three isolated pawns cost 3 * (18 +
    // 8) = 78 in the endgame, but still 30 in the middle game.
    w.isolated_pawns_many = Endgame(-8);
    // Indexes 0, 1 and 8 stay 0, as no pawn stands on those ranks. A guarded pawn on rank 7
    // becomes {77, 154}.
    for (int rank = 2; rank <= 7; ++rank) {
        w.passed_pawn[rank] = {Passed(rank, false), 2 * Passed(rank, false)};
        w.passed_pawn_guarded[rank] = {Passed(rank, true), 2 * Passed(rank, true)};
    }
    w.no_pawns = Endgame(-50);
    w.passed_pair_rank = Endgame(8);

    w.knight_at_home = MiddleGame(-7);
    w.knight_outpost[0] = MiddleGame(2);
    w.knight_outpost[1] = MiddleGame(4);
    w.bishop_at_home = MiddleGame(-5);
    w.rook_on_seventh = MiddleGame(15);
    w.centre_piece = MiddleGame(5);

    w.trapped_bishop = MiddleGame(-100);
    w.half_trapped_bishop = MiddleGame(-50);
    w.blocked_bishop = MiddleGame(-50);
    w.shut_in_rook = MiddleGame(-50);

    w.not_castled = MiddleGame(-30);
    w.centre_file_king = MiddleGame(-7);
    w.shelter_base = MiddleGame(5);
    w.shelter_hole = MiddleGame(-16);
    w.shelter_f2 = MiddleGame(8);
    w.shelter_g2 = MiddleGame(12);
    w.shelter_h2 = MiddleGame(10);
    w.shelter_h3 = MiddleGame(8);
    w.shelter_g3 = MiddleGame(4);
    w.fianchetto_bishop = MiddleGame(8);
    w.fianchetto_hole = MiddleGame(-15);
    w.fianchetto_hole_aimed = MiddleGame(-35);
    // White's slot is left at 0, so this term exists for Black alone.
    w.kingside_extra[ColourIndex(BLACK)] = MiddleGame(4);
    w.queenside_corner_king = MiddleGame(1);
    // Not a mirror: Black values its queen-side pawns higher than White does.
    constexpr int QUEENSIDE[2][4] = {{10, 8, 4, 4}, {8, 12, 10, 8}};
    // Row 0 is White and row 1 Black, the order ColourIndex gives; the columns follow the order
    // c2, b2, a2, a3 of the member. All four pawns together bring White 26 and Black 38.
    for (int colour = 0; colour < 2; ++colour)
        for (int i = 0; i < 4; ++i)
            w.queenside_shelter[colour][i] = MiddleGame(QUEENSIDE[colour][i]);
    // Below and above are board directions, the same for both colours, not "in front" and
    // "behind". A king with all eight neighbours empty gets 3 * -5 + 3 * -3 + 2 * -3 = -30.
    w.open_king_below = MiddleGame(-5);
    w.open_king_above = MiddleGame(-3);
    w.open_king_beside = MiddleGame(-3);
    w.closed_shelter = MiddleGame(-1);

    w.central_king = Endgame(40);
    w.part_central_king = Endgame(20);
    w.part_edge_king = Endgame(-7);
    w.edge_king = Endgame(-30);
    w.edge_king_rook_ending = Endgame(-10);
    w.central_bare_king = Endgame(-25);
    w.part_central_bare_king = Endgame(-15);
    w.edge_bare_king = Endgame(-300);
    w.bare_king_near_corner[0] = Endgame(-150);
    w.bare_king_near_corner[1] = Endgame(-80);
    w.bare_king_on_edge[0] = Endgame(120);
    w.bare_king_on_edge[1] = Endgame(-10);
    w.bare_king_on_edge[2] = Endgame(-120);
    // Off the board, and in the wrong corners, the bare king is where it wants to be.
    constexpr int KBN[8] = {-60, -60, 500, 600, 700, 800, 900, 900};
    for (int d = 0; d < 8; ++d) w.kbn_corner_distance[d] = Endgame(-KBN[d]);
    w.king_distance = Endgame(-1);

    // The form's tapered flag stays false here, so one of the two sums is picked by the phase test
    // and none of the material entries is needed.
    w.form.halve_king_safety_without_queens = true;
    w.form.lazy_margin = 250;
    return w;
}

// The classic numbers in the tapered form, with material from the default piece
// values: where a tuning starts.
constexpr EvalWeights Untuned() {
    // Only material and the form change from here on. Terms that the classic table leaves at 0,
    // such as the rook files or doubled pawns, therefore also start at 0 in a tuning.
    EvalWeights w = Classic();
    constexpr int MATERIAL[5] = {100, 320, 325, 510, 920};
    for (int i = 0; i < 5; ++i) w.material[i] = Both(MATERIAL[i]);
    // The reset drops the classic halving of king safety and sets the lazy margin back to 0, which
    // means never. It has to come before the two assignments below, or it would wipe them.
    w.form = {};
    w.form.tapered = true;
    // The classic table keeps the default salt 0. A different value here gives the same pawn
    // structure another key, so scores cached under one table are not read under the other.
    w.form.pawn_key_salt = 0x5D1A7E3B9C4F2861ULL;
    return w;
}

// The entries by name: every member of the table, its place and its size.
constexpr std::size_t At(std::size_t offset) {
    // Turns a byte offset into an index for EntriesOf. This holds because everything before form
    // in EvalWeights is made of Scores: mobility takes entries 0 to 3, so pawn_square starts at 4.
    return offset / sizeof(Score);
}
// The member's spelling becomes the group's name, and the weights file writes and matches entries
// by it. Renaming a member thus changes which files can be read.
#define TENBY_WEIGHT(member, rows, cols)                                                           \
    { #member, At(offsetof(EvalWeights, member)), rows, cols }
constexpr WeightGroup GROUPS[] = {
    TENBY_WEIGHT(mobility, 1, 4),
    TENBY_WEIGHT(pawn_square, 1, BOARD_CELLS),
    TENBY_WEIGHT(knight_square, 1, BOARD_CELLS),
    TENBY_WEIGHT(bishop_pair_closed, 1, 1),
    TENBY_WEIGHT(bishop_pair, 1, 1),
    TENBY_WEIGHT(knight_pair, 1, 1),
    TENBY_WEIGHT(isolated_pawn, 1, 1),
    TENBY_WEIGHT(isolated_pawns_many, 1, 1),
    TENBY_WEIGHT(passed_pawn, 1, 9),
    TENBY_WEIGHT(passed_pawn_guarded, 1, 9),
    TENBY_WEIGHT(no_pawns, 1, 1),
    TENBY_WEIGHT(passed_pair_rank, 1, 1),
    TENBY_WEIGHT(knight_at_home, 1, 1),
    TENBY_WEIGHT(knight_outpost, 1, 2),
    TENBY_WEIGHT(bishop_at_home, 1, 1),
    TENBY_WEIGHT(rook_on_seventh, 1, 1),
    TENBY_WEIGHT(centre_piece, 1, 1),
    TENBY_WEIGHT(trapped_bishop, 1, 1),
    TENBY_WEIGHT(half_trapped_bishop, 1, 1),
    TENBY_WEIGHT(blocked_bishop, 1, 1),
    TENBY_WEIGHT(shut_in_rook, 1, 1),
    TENBY_WEIGHT(not_castled, 1, 1),
    TENBY_WEIGHT(centre_file_king, 1, 1),
    TENBY_WEIGHT(shelter_base, 1, 1),
    TENBY_WEIGHT(shelter_hole, 1, 1),
    TENBY_WEIGHT(shelter_f2, 1, 1),
    TENBY_WEIGHT(shelter_g2, 1, 1),
    TENBY_WEIGHT(shelter_h2, 1, 1),
    TENBY_WEIGHT(shelter_h3, 1, 1),
    TENBY_WEIGHT(shelter_g3, 1, 1),
    TENBY_WEIGHT(fianchetto_bishop, 1, 1),
    TENBY_WEIGHT(fianchetto_hole, 1, 1),
    TENBY_WEIGHT(fianchetto_hole_aimed, 1, 1),
    TENBY_WEIGHT(kingside_extra, 1, 2),
    TENBY_WEIGHT(queenside_corner_king, 1, 1),
    TENBY_WEIGHT(queenside_shelter, 2, 4),
    TENBY_WEIGHT(open_king_below, 1, 1),
    TENBY_WEIGHT(open_king_above, 1, 1),
    TENBY_WEIGHT(open_king_beside, 1, 1),
    TENBY_WEIGHT(closed_shelter, 1, 1),
    TENBY_WEIGHT(central_king, 1, 1),
    TENBY_WEIGHT(part_central_king, 1, 1),
    TENBY_WEIGHT(part_edge_king, 1, 1),
    TENBY_WEIGHT(edge_king, 1, 1),
    TENBY_WEIGHT(edge_king_rook_ending, 1, 1),
    TENBY_WEIGHT(central_bare_king, 1, 1),
    TENBY_WEIGHT(part_central_bare_king, 1, 1),
    TENBY_WEIGHT(edge_bare_king, 1, 1),
    TENBY_WEIGHT(bare_king_near_corner, 1, 2),
    TENBY_WEIGHT(bare_king_on_edge, 1, 3),
    TENBY_WEIGHT(kbn_corner_distance, 1, 8),
    TENBY_WEIGHT(king_distance, 1, 1),
    TENBY_WEIGHT(material, 1, 5),
    TENBY_WEIGHT(bishop_square, 1, BOARD_CELLS),
    TENBY_WEIGHT(rook_square, 1, BOARD_CELLS),
    TENBY_WEIGHT(queen_square, 1, BOARD_CELLS),
    TENBY_WEIGHT(king_square, 1, BOARD_CELLS),
    TENBY_WEIGHT(rook_open_file, 1, 1),
    TENBY_WEIGHT(rook_half_open_file, 1, 1),
    TENBY_WEIGHT(doubled_pawn, 1, 1),
    TENBY_WEIGHT(pawn_threat, 1, 4),
    TENBY_WEIGHT(king_zone_piece, 1, 4),
    TENBY_WEIGHT(passed_own_king_distance, 1, 1),
    TENBY_WEIGHT(passed_enemy_king_distance, 1, 1),
    TENBY_WEIGHT(passed_blocked, 1, 1),
    TENBY_WEIGHT(bishop_own_pawns, 1, 1),
    TENBY_WEIGHT(knight_safe_outpost, 1, 1),
};
#undef TENBY_WEIGHT

// Every entry belongs to exactly one group, in the order of the table.
constexpr bool GroupsCoverTheTable() {
    // The running index is the first entry not yet covered. A missing, doubled or swapped group
    // makes the next first differ from it: after the 4 mobility entries, the next group must start
    // at 4.
    std::size_t next = 0;
    for (const WeightGroup& g : GROUPS) {
        if (g.first != next) return false;
        next += static_cast<std::size_t>(g.rows * g.cols);
    }
    // The loop alone would not notice members left out after the last group; comparing with the
    // full count does.
    return next == static_cast<std::size_t>(WEIGHT_ENTRIES);
}
// A Score added to EvalWeights before form stops the build until it has its line in GROUPS, at the
// same position and with the right number of entries.
static_assert(GroupsCoverTheTable());

} // namespace

// The span points at a constant array that lives as long as the program, so callers may keep it.
std::span<const WeightGroup> WeightGroups() {
    return GROUPS;
}

// The extern declarations in the header give these constants external linkage; without them,
// constexpr would make the names local to this source.
constexpr EvalWeights CLASSIC_WEIGHTS = Classic();
constexpr EvalWeights UNTUNED_WEIGHTS = Untuned();
// Every thread starts on the classic table and has its own pointer, so setting it in one thread
// does not affect the others. The pointer does not own its table, which must outlive its use.
constinit thread_local const EvalWeights* ActiveWeights = &CLASSIC_WEIGHTS;
