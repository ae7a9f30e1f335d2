// The generators written once over the side. Included by the files that
// instantiate them; not part of the public interface.
#pragma once

#include <cstdlib>

#include "common/side.h"
#include "movegen/movegen.h"

namespace gen {

// What differs between the colours besides the codes: direction orders (Black's
// are not the mirror of White's), the pawn geometry and the killer and history
// tables of the side.
template <int S> struct Tables;
template <> struct Tables<WHITE> {
    static constexpr int bishop_dirs[4] = {9, -9, 11, -11};
    static constexpr int rook_dirs[4] = {1, -1, 10, -10};
    static constexpr int king_moves[8] = {1, -1, 9, 10, 11, -11, -10, -9};
    static constexpr int king_captures[8] = {1, -1, 9, 10, 11, -11, -10, -9};
    // Pawn captures, left then right as the pawn's own side sees the board.
    static constexpr int pawn_captures[2] = {9, 11};
    static MOVE (&killers())[2][48] { return W_Killers; }
    static int (&history())[6][99] { return W_history; }
    static int enemy_king() { return bking; }
    // Squares the pawn must stand beyond to push without promoting, and on to
    // double-step; a push onto these ranks is scored 1 (rank 6 or 7).
    static bool promotes_from(int sq) { return sq >= 81; }
    static bool double_step_from(int sq) { return sq <= 38; }
    static bool advanced_push(int to) { return to > 70; }
};
template <> struct Tables<BLACK> {
    static constexpr int bishop_dirs[4] = {11, -11, 9, -9};
    static constexpr int rook_dirs[4] = {-1, 1, -10, 10};
    static constexpr int king_moves[8] = {-11, -10, -9, 1, -1, 9, 10, 11};
    static constexpr int king_captures[8] = {1, -1, -11, -10, -9, 9, 10, 11};
    static constexpr int pawn_captures[2] = {-11, -9};
    static MOVE (&killers())[2][48] { return B_Killers; }
    static int (&history())[6][99] { return B_history; }
    static int enemy_king() { return wking; }
    static bool promotes_from(int sq) { return sq <= 38; }
    static bool double_step_from(int sq) { return sq > 80; }
    static bool advanced_push(int to) { return to <= 48; }
};
constexpr int knight_jumps[8] = {21, -21, 19, -19, 12, -12, 8, -8};
// Killer slots exist for plies 1 to 48; deeper plies look none up.
constexpr int KILLER_SLOTS = 48;

inline int CodeAt(int square) {
    return board[square]->type;
}

template <int S>
inline void AddMv(int from, int to, int prom, MOVE* list, int* count, int score, int killer_index) {
    using Tb = Tables<S>;
    if (score == 0) {
        const MOVE m = MakeMoveRecord(prom, from, to);
        if (killer_index >= 0 && killer_index < KILLER_SLOTS &&
            SameMove(m, Tb::killers()[0][killer_index]))
            score = 1;
        else if (killer_index >= 0 && killer_index < KILLER_SLOTS &&
                 SameMove(m, Tb::killers()[1][killer_index]))
            score = 0;
        else {
            const int h = Tb::history()[CodeAt(from) - SideTraits<S>::Pawn][to];
            // Quiet moves without history: nearer the enemy king first.
            score = h != 0 ? h : -48 - std::abs(to - Tb::enemy_king());
        }
    }
    // Scores are one signed byte: a promotion taking a king (142) wraps to -114.
    list[(*count)++] = MakeMoveRecord(prom, from, to, static_cast<int8_t>(score));
}

enum class Mode { Moves, Captures, Evasions };

// Kind (pawn 2 .. king 7) of an enemy piece of S on the square, or 0.
template <int S> inline int EnemyKind(int code) {
    return SideTraits<S>::IsEnemy(code) ? code - SideTraits<S>::EnemyOffset : 0;
}

// One target of a knight, bishop or rook: counts mobility and appends as the mode asks.
// Returns false when the square ends a sliding direction.
template <int S, Mode M>
inline bool Target(int from, int to, MOVE* list, int* count, int& mobility, int attacker,
                   int killer_index, const MOVE* checks, int nchecks) {
    const int code = CodeAt(to);
    if (code == EMPTY) {
        ++mobility;
        if constexpr (M == Mode::Moves)
            AddMv<S>(from, to, 1, list, count, 0, killer_index);
        else if constexpr (M == Mode::Evasions)
            if (SquareExistsInAttack(to, checks, nchecks))
                AddMv<S>(from, to, 1, list, count, 0, -1);
        return true;
    }
    if (const int v = EnemyKind<S>(code)) {
        ++mobility;
        if (M != Mode::Evasions || SquareExistsInAttack(to, checks, nchecks))
            AddMv<S>(from, to, 1, list, count, 16 * v - attacker, -1);
    }
    return false;
}

template <int S, Mode M>
inline void Slide(const int (&dirs)[4], int square, MOVE* list, int* count, int* bonus,
                  int attacker, int killer_index, const MOVE* checks, int nchecks) {
    int mobility = 0;
    for (int dir : dirs) {
        int to = square + dir;
        while (Target<S, M>(square, to, list, count, mobility, attacker, killer_index, checks,
                            nchecks))
            to += dir;
    }
    *bonus += mobility;
}

template <int S, Mode M>
inline void Knight(int square, MOVE* list, int* count, int* bonus, int killer_index,
                   const MOVE* checks, int nchecks) {
    int mobility = 0;
    for (int jump : knight_jumps)
        Target<S, M>(square, square + jump, list, count, mobility, WKNIGHT, killer_index, checks,
                     nchecks);
    *bonus += mobility;
}

template <int S> inline void PawnPushes(int square, MOVE* list, int* count, int killer_index) {
    using T = SideTraits<S>;
    using Tb = Tables<S>;
    const int to = square + T::Up;
    if (CodeAt(to) != EMPTY) return;
    if (!Tb::promotes_from(square)) {
        if (Tb::advanced_push(to))
            AddMv<S>(square, to, T::Pawn, list, count, 1, -1);
        else
            AddMv<S>(square, to, T::Pawn, list, count, 0, killer_index);
    }
    if (Tb::double_step_from(square) && CodeAt(to + T::Up) == EMPTY)
        AddMv<S>(square, to + T::Up, T::Pawn, list, count, 0, killer_index);
}

// The four promotions in their order (queen, knight, rook, bishop); for a capture
// the scores rise with the victim's kind v.
template <int S> inline void Promotions(int from, int to, int v, MOVE* list, int* count) {
    using T = SideTraits<S>;
    const int base = 16 * v;
    if (v) {
        AddMv<S>(from, to, T::Queen, list, count, base + 30, -1);
        AddMv<S>(from, to, T::Knight, list, count, base - 18, -1);
        AddMv<S>(from, to, T::Rook, list, count, base + 14, -1);
        AddMv<S>(from, to, T::Bishop, list, count, base - 2, -1);
    } else {
        AddMv<S>(from, to, T::Queen, list, count, 94, -1);
        AddMv<S>(from, to, T::Knight, list, count, 46, -1);
        AddMv<S>(from, to, T::Rook, list, count, 78, -1);
        AddMv<S>(from, to, T::Bishop, list, count, 62, -1);
    }
}

template <int S> inline void PawnCaptures(int square, MOVE* list, int* count) {
    using T = SideTraits<S>;
    using Tb = Tables<S>;
    if (!Tb::promotes_from(square)) {
        for (int dir : Tb::pawn_captures) {
            const int to = square + dir;
            if (const int v = EnemyKind<S>(CodeAt(to)))
                AddMv<S>(square, to, T::Pawn, list, count, 16 * v - 2, -1);
            else if (to == EnPassantSq)
                AddMv<S>(square, to, T::Pawn, list, count, 30, -1);
        }
        return;
    }
    const int left = square + Tb::pawn_captures[0], right = square + Tb::pawn_captures[1];
    if (const int v = EnemyKind<S>(CodeAt(left))) Promotions<S>(square, left, v, list, count);
    if (CodeAt(square + T::Up) == EMPTY) Promotions<S>(square, square + T::Up, 0, list, count);
    if (const int v = EnemyKind<S>(CodeAt(right))) Promotions<S>(square, right, v, list, count);
}

template <int S> inline void SetKing(int square) {
    if constexpr (S == WHITE)
        wking = square;
    else
        bking = square;
}

// Castling: the king may not be in check nor pass through an attacked square;
// its destination is left to the caller's legality test.
template <int S> inline void CastlingMoves(int square, MOVE* list, int* count) {
    using T = SideTraits<S>;
    constexpr const Castling& short_side = T::KingSide;
    constexpr const Castling& long_side = T::QueenSide;
    constexpr int home = short_side.king_from;
    if ((gflags & T::KingMoved) || square != home) return;
    if (!(gflags & short_side.rook_moved) && CodeAt(short_side.rook_from) == T::Rook &&
        !KingInCheck(S) && CodeAt(home + 1) == EMPTY && CodeAt(home + 2) == EMPTY) {
        SetKing<S>(home + 1);
        if (!KingInCheck(S)) AddMv<S>(home, short_side.king_to, 1, list, count, 100, -1);
        SetKing<S>(home);
    }
    if (!(gflags & long_side.rook_moved) && CodeAt(long_side.rook_from) == T::Rook &&
        !KingInCheck(S) && CodeAt(home - 1) == EMPTY && CodeAt(home - 2) == EMPTY &&
        CodeAt(home - 3) == EMPTY) {
        SetKing<S>(home - 1);
        if (!KingInCheck(S)) AddMv<S>(home, long_side.king_to, 1, list, count, 90, -1);
        SetKing<S>(home);
    }
}

template <int S, bool CapturesOnly> inline void King(int square, MOVE* list, int* count) {
    using Tb = Tables<S>;
    const auto& dirs = CapturesOnly ? Tb::king_captures : Tb::king_moves;
    for (int dir : dirs) {
        const int to = square + dir;
        const int code = CodeAt(to);
        if (code == EMPTY) {
            if (!CapturesOnly) AddMv<S>(square, to, 1, list, count, 0, -1);
        } else if (const int v = EnemyKind<S>(code)) {
            AddMv<S>(square, to, 1, list, count, 16 * v - 7, -1);
        }
    }
    if (!CapturesOnly) CastlingMoves<S>(square, list, count);
}

} // namespace gen
