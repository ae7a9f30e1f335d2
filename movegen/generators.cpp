// The named per-piece generators: thin entry points over the templates.
#include "movegen/generators.h"

#include "movegen/gen_templates.h"

using gen::Mode;

// A score of 0 asks for one to be worked out: 1 for the first killer at killer_index, 0 for the
// second, otherwise the history value or, when that is 0 too, -48 less the gap in square numbers
// to the enemy king. A move to 55 with that king on 85 gets -48 - 30 = -78. The from square must
// still hold the moving piece, as its code picks the history row.
void AddWhiteMv(int from, int to, int prom, MOVE* list, int* count, int score, int killer_index) {
    gen::AddMv<WHITE>(from, to, prom, list, count, score, killer_index);
}
void AddBlackMv(int from, int to, int prom, MOVE* list, int* count, int score, int killer_index) {
    gen::AddMv<BLACK>(from, to, prom, list, count, score, killer_index);
}

void AddWhiteKnightMoves(int square, MOVE* list, int* count, int* bonus, int killer_index) {
    gen::Knight<WHITE, Mode::Moves>(square, list, count, bonus, killer_index, nullptr, 0);
}
void AddBlackKnightMoves(int square, MOVE* list, int* count, int* bonus, int killer_index) {
    gen::Knight<BLACK, Mode::Moves>(square, list, count, bonus, killer_index, nullptr, 0);
}
// Empty targets still count towards the bonus although they are not appended, so mobility comes
// out as it does in the moves generator.
void AddWhiteKnightCaptures(int square, MOVE* list, int* count, int* bonus) {
    gen::Knight<WHITE, Mode::Captures>(square, list, count, bonus, -1, nullptr, 0);
}
// The attacker value is WKNIGHT for Black as well, so equal captures score alike for both colours.
void AddBlackKnightCaptures(int square, MOVE* list, int* count, int* bonus) {
    gen::Knight<BLACK, Mode::Captures>(square, list, count, bonus, -1, nullptr, 0);
}
// Jumps, quiet or capturing, are appended only onto squares found in checks, but mobility counts
// them all.
void AddWhiteKnightEvasions(int square, MOVE* list, int* count, int* bonus, const MOVE* checks,
                            int nchecks) {
    gen::Knight<WHITE, Mode::Evasions>(square, list, count, bonus, -1, checks, nchecks);
}
void AddBlackKnightEvasions(int square, MOVE* list, int* count, int* bonus, const MOVE* checks,
                            int nchecks) {
    gen::Knight<BLACK, Mode::Evasions>(square, list, count, bonus, -1, checks, nchecks);
}

// The dirs argument is the name of a member of the side's table, not an array in scope. The
// attacker value only lowers capture scores: with 4, taking a pawn (kind 2) gives 16 * 2 - 4 = 28.
// A ray ends at the first square that is not empty, so the board's fence is what stops it at the
// edge.
#define SLIDER_ENTRY_POINTS(Colour, Side, Piece, dirs)                                             \
    void Add##Colour##Piece##Moves(int square, MOVE* list, int* count, int* bonus, int attacker,   \
                                   int killer_index) {                                             \
        gen::Slide<Side, Mode::Moves>(gen::Tables<Side>::dirs, square, list, count, bonus,         \
                                      attacker, killer_index, nullptr, 0);                         \
    }                                                                                              \
    void Add##Colour##Piece##Captures(int square, MOVE* list, int* count, int* bonus,              \
                                      int attacker) {                                              \
        gen::Slide<Side, Mode::Captures>(gen::Tables<Side>::dirs, square, list, count, bonus,      \
                                         attacker, -1, nullptr, 0);                                \
    }                                                                                              \
    void Add##Colour##Piece##Evasions(int square, MOVE* list, int* count, int* bonus,              \
                                      int attacker, const MOVE* checks, int nchecks) {             \
        gen::Slide<Side, Mode::Evasions>(gen::Tables<Side>::dirs, square, list, count, bonus,      \
                                         attacker, -1, checks, nchecks);                           \
    }

SLIDER_ENTRY_POINTS(White, WHITE, Bishop, bishop_dirs)
SLIDER_ENTRY_POINTS(Black, BLACK, Bishop, bishop_dirs)
SLIDER_ENTRY_POINTS(White, WHITE, Rook, rook_dirs)
SLIDER_ENTRY_POINTS(Black, BLACK, Rook, rook_dirs)
#undef SLIDER_ENTRY_POINTS

void AddWhitePawnNoCapsNoPromMoves(int square, MOVE* list, int* count, int killer_index) {
    // A push from 65 to 75 takes the fixed score 1 and skips the killers. From 81 on nothing is
    // added, since promotions come from the captures generator.
    gen::PawnPushes<WHITE>(square, list, count, killer_index);
}
// The double step is reached only if the first square is empty: from 85, 75 is tested before 65.
void AddBlackPawnNonCapsNoProm(int square, MOVE* list, int* count, int killer_index) {
    gen::PawnPushes<BLACK>(square, list, count, killer_index);
}
// From 81 on, each open way forward yields four promotions, so one pawn can add twelve entries.
// Before that, taking a pawn scores 16 * 2 - 2 = 30, the same as en passant.
void AddWhitePawnCapturesAndPromotions(int square, MOVE* list, int* count) {
    gen::PawnCaptures<WHITE>(square, list, count);
}
void AddBlackPawnCapturesAndPromotions(int square, MOVE* list, int* count) {
    gen::PawnCaptures<BLACK>(square, list, count);
}

// Castling is tried by setting wking to the square passed over, asking for check and setting it
// back; the board itself stays unchanged.
void AddWhiteKingMoves(int square, MOVE* list, int* count) {
    gen::King<WHITE, false>(square, list, count);
}
void AddBlackKingMoves(int square, MOVE* list, int* count) {
    gen::King<BLACK, false>(square, list, count);
}
void AddWhiteKingCaptures(int square, MOVE* list, int* count) {
    gen::King<WHITE, true>(square, list, count);
}
void AddBlackKingCaptures(int square, MOVE* list, int* count) {
    gen::King<BLACK, true>(square, list, count);
}
