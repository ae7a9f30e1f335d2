// Whole move lists for a side: all moves, captures and promotions, evasions.
// Each assembly also leaves every piece's mobility in its eval_bonus.
#include <algorithm>
#include <cstdlib>

#include "movegen/gen_templates.h"

using gen::Mode;

namespace {

// The most pseudo-legal moves one side can have in a position that set-up
// accepts: at most nine queens (the queen's record and the eight pawn records),
// two rooks, two bishops, two knights and the king, each with its most moves on
// an open board, plus both castlings.
constexpr int MOST_PSEUDO_LEGAL_MOVES = 9 * 27 + 2 * 14 + 2 * 13 + 2 * 8 + 8 + 2;
static_assert(MOVE_LIST_SIZE >= MOST_PSEUDO_LEGAL_MOVES);

// Mobility baselines subtracted after a piece's targets are counted.
constexpr int KNIGHT_BASE = 4, BISHOP_BASE = 6, ROOK_BASE = 7, QUEEN_BASE = 13;

// Full list (Moves) or captures and promotions (Captures): the same walk over the
// side's pieces, king last.
template <int S, Mode M> int Assemble(MOVE* list, int killer_index) {
    using T = SideTraits<S>;
    int count = 0;
    PIECE* const king = &Pool<S>()[0];
    for (PIECE* p = king->next; p; p = p->next) {
        p->eval_bonus = 0;
        const int sq = p->square;
        int* const bonus = &p->eval_bonus;
        switch (p->type - T::Offset) {
        case WPAWN:
            gen::PawnCaptures<S>(sq, list, &count);
            if (M == Mode::Moves) gen::PawnPushes<S>(sq, list, &count, killer_index);
            break;
        case WKNIGHT:
            gen::Knight<S, M>(sq, list, &count, bonus, killer_index, nullptr, 0);
            *bonus -= KNIGHT_BASE;
            break;
        case WBISHOP:
            gen::Slide<S, M>(gen::Tables<S>::bishop_dirs, sq, list, &count, bonus, WBISHOP,
                             killer_index, nullptr, 0);
            *bonus -= BISHOP_BASE;
            break;
        case WROOK:
            gen::Slide<S, M>(gen::Tables<S>::rook_dirs, sq, list, &count, bonus, WROOK,
                             killer_index, nullptr, 0);
            *bonus -= ROOK_BASE;
            break;
        case WQUEEN:
            gen::Slide<S, M>(gen::Tables<S>::rook_dirs, sq, list, &count, bonus, WQUEEN,
                             killer_index, nullptr, 0);
            gen::Slide<S, M>(gen::Tables<S>::bishop_dirs, sq, list, &count, bonus, WQUEEN,
                             killer_index, nullptr, 0);
            *bonus -= QUEEN_BASE;
            break;
        default: break;
        }
    }
    gen::King<S, M == Mode::Captures>(king->square, list, &count);
    if (M == Mode::Captures) SortMoves(list, count);
    return count;
}

// Cheap tests in 8x8 index space of whether a piece might reach a check square.
inline bool PawnMayAnswer(int d) {
    return d == 1 || d == 7 || d == 8 || d == 9 || d == 16;
}
inline bool KnightMayAnswer(int d) {
    return d == 6 || d == 10 || d == 15 || d == 17;
}

template <int S> int Evasions(MOVE* list, const MOVE* checks, int nchecks, int checkers) {
    using T = SideTraits<S>;
    int count = 0;
    PIECE* const king = &Pool<S>()[0];
    gen::King<S, false>(king->square, list, &count);
    // Only the king can answer a double check.
    if (checkers >= 2) return count;
    for (PIECE* p = king->next; p; p = p->next) {
        p->eval_bonus = 0;
        const int sq = p->square;
        const int kind = p->type - T::Offset;
        int* const bonus = &p->eval_bonus;
        if (kind == WROOK || kind == WQUEEN) {
            gen::Slide<S, Mode::Evasions>(gen::Tables<S>::rook_dirs, sq, list, &count, bonus, kind,
                                          -1, checks, nchecks);
            if (kind == WQUEEN)
                gen::Slide<S, Mode::Evasions>(gen::Tables<S>::bishop_dirs, sq, list, &count, bonus,
                                              kind, -1, checks, nchecks);
            *bonus -= kind == WQUEEN ? QUEEN_BASE : ROOK_BASE;
            continue;
        }
        for (int i = 0; i < nchecks; ++i) {
            const int d = boardXY[checks[i].from] - boardXY[sq];
            const int ad = std::abs(d);
            if (kind == WPAWN && PawnMayAnswer(ad)) {
                // All the pawn's moves: an en-passant capture may remove a checking pawn.
                gen::PawnCaptures<S>(sq, list, &count);
                gen::PawnPushes<S>(sq, list, &count, -1);
                break;
            }
            if (kind == WKNIGHT && KnightMayAnswer(ad)) {
                gen::Knight<S, Mode::Evasions>(sq, list, &count, bonus, -1, checks, nchecks);
                *bonus -= KNIGHT_BASE;
                break;
            }
            if (kind == WBISHOP && (d % 9 == 0 || d % 7 == 0)) {
                gen::Slide<S, Mode::Evasions>(gen::Tables<S>::bishop_dirs, sq, list, &count, bonus,
                                              WBISHOP, -1, checks, nchecks);
                *bonus -= BISHOP_BASE;
                break;
            }
        }
    }
    return count;
}

} // namespace

int FindAllWhiteMoves(MOVE* list, int killer_index) {
    return Assemble<WHITE, Mode::Moves>(list, killer_index);
}
int FindAllBlackMoves(MOVE* list, int killer_index) {
    return Assemble<BLACK, Mode::Moves>(list, killer_index);
}
int FindAllWhiteCapturesAndPromotions(MOVE* list) {
    return Assemble<WHITE, Mode::Captures>(list, -1);
}
int FindAllBlackCapturesAndPromotions(MOVE* list) {
    return Assemble<BLACK, Mode::Captures>(list, -1);
}
int FindAllWhiteEvasions(MOVE* list, const MOVE* checks, int nchecks, int checkers) {
    return Evasions<WHITE>(list, checks, nchecks, checkers);
}
int FindAllBlackEvasions(MOVE* list, const MOVE* checks, int nchecks, int checkers) {
    return Evasions<BLACK>(list, checks, nchecks, checkers);
}

int MOVE_cmp_by_mvv_lva(const void* a, const void* b) {
    return static_cast<const MOVE*>(b)->score - static_cast<const MOVE*>(a)->score;
}

void PickMove(MOVE* list, int i, int count) {
    // The first of the highest scores, as the stable sort keeps equal scores.
    int best = i;
    for (int j = i + 1; j < count; ++j)
        if (list[j].score > list[best].score) best = j;
    if (best == i) return;
    const MOVE m = list[best];
    for (int j = best; j > i; --j) list[j] = list[j - 1];
    list[i] = m;
}

void SortMoves(MOVE* list, int count) {
    // Lists are short: insertion sort by descending score.
    for (int i = 1; i < count; ++i) {
        const MOVE m = list[i];
        int j = i - 1;
        while (j >= 0 && list[j].score < m.score) {
            list[j + 1] = list[j];
            --j;
        }
        list[j + 1] = m;
    }
}
