// Is a king attacked, and which squares answer a check.
#include "common/side.h"
#include "movegen/movegen.h"

namespace {

// One probe of the fast check test: the code at king + offset is one of two codes.
struct Probe {
    int offset, code_a, code_b;
};

// The probe orders, nearest and cheapest first. Black's is White's with ranks
// mirrored; the two far knight probes keep the same order for both colours.
template <int S> struct CheckProbes;
template <> struct CheckProbes<WHITE> {
    static constexpr Probe contact[] = {
        {8, BKNIGHT, BKNIGHT},  {9, BPAWN, BKING},       {10, BKING, BKING},
        {11, BPAWN, BKING},     {12, BKNIGHT, BKNIGHT},  {-12, BKNIGHT, BKNIGHT},
        {-11, BKING, BKING},    {-10, BKING, BKING},     {-9, BKING, BKING},
        {-8, BKNIGHT, BKNIGHT}, {-1, BKING, BKING},      {1, BKING, BKING},
        {21, BKNIGHT, BKNIGHT}, {-21, BKNIGHT, BKNIGHT}, {19, BKNIGHT, BKNIGHT},
        {-19, BKNIGHT, BKNIGHT}};
    // Checks that the check list reports: pieces that are not kings.
    static constexpr Probe info[] = {{8, BKNIGHT, BKNIGHT},   {9, BPAWN, BPAWN},
                                     {11, BPAWN, BPAWN},      {12, BKNIGHT, BKNIGHT},
                                     {-12, BKNIGHT, BKNIGHT}, {-8, BKNIGHT, BKNIGHT},
                                     {21, BKNIGHT, BKNIGHT},  {-21, BKNIGHT, BKNIGHT},
                                     {19, BKNIGHT, BKNIGHT},  {-19, BKNIGHT, BKNIGHT}};
};
template <> struct CheckProbes<BLACK> {
    static constexpr Probe contact[] = {
        {-12, WKNIGHT, WKNIGHT}, {-11, WPAWN, WKING},     {-10, WKING, WKING},
        {-9, WPAWN, WKING},      {-8, WKNIGHT, WKNIGHT},  {8, WKNIGHT, WKNIGHT},
        {9, WKING, WKING},       {10, WKING, WKING},      {11, WKING, WKING},
        {12, WKNIGHT, WKNIGHT},  {-1, WKING, WKING},      {1, WKING, WKING},
        {21, WKNIGHT, WKNIGHT},  {-21, WKNIGHT, WKNIGHT}, {19, WKNIGHT, WKNIGHT},
        {-19, WKNIGHT, WKNIGHT}};
    static constexpr Probe info[] = {{-12, WKNIGHT, WKNIGHT}, {-11, WPAWN, WPAWN},
                                     {-9, WPAWN, WPAWN},      {-8, WKNIGHT, WKNIGHT},
                                     {8, WKNIGHT, WKNIGHT},   {12, WKNIGHT, WKNIGHT},
                                     {21, WKNIGHT, WKNIGHT},  {-21, WKNIGHT, WKNIGHT},
                                     {19, WKNIGHT, WKNIGHT},  {-19, WKNIGHT, WKNIGHT}};
};

constexpr int DiagonalRays[4] = {9, -9, 11, -11};
constexpr int StraightRays[4] = {1, -1, 10, -10};

inline int CodeAt(int square) {
    return board[square]->type;
}

// The first piece met from the king along a ray, or the fence.
inline int RayEnd(int king, int dir) {
    int s = king + dir;
    while (CodeAt(s) == EMPTY) s += dir;
    return s;
}

template <int S> int KingAttacked() {
    using T = SideTraits<S>;
    const int k = KingSquare<S>();
    for (const Probe& p : CheckProbes<S>::contact) {
        const int code = CodeAt(k + p.offset);
        if (code == p.code_a || code == p.code_b) return 1;
    }
    for (int dir : DiagonalRays) {
        const int code = CodeAt(RayEnd(k, dir));
        if (code == T::EnemyBishop || code == T::EnemyQueen) return 1;
    }
    for (int dir : StraightRays) {
        const int code = CodeAt(RayEnd(k, dir));
        if (code == T::EnemyRook || code == T::EnemyQueen) return 1;
    }
    return 0;
}

// Walks one ray from the king; on a checker of the ray's kind appends the empty
// squares between, nearest first, then the checker's square. Returns true on a check.
inline bool AddRayCheck(int k, int dir, int slider, int queen, MOVE* list, int& n) {
    int empties[8];
    int seen = 0;
    int s = k + dir;
    while (CodeAt(s) == EMPTY) {
        empties[seen++] = s;
        s += dir;
    }
    const int code = CodeAt(s);
    if (code != slider && code != queen) return false;
    for (int i = 0; i < seen; ++i) list[n++] = MakeMoveRecord(code, empties[i], k);
    list[n++] = MakeMoveRecord(code, s, k);
    return true;
}

template <int S> int CheckList(MOVE* list, int* checkers) {
    using T = SideTraits<S>;
    const int k = KingSquare<S>();
    int n = 0;
    *checkers = 0;
    // Contact checks are all reported, even a second one.
    for (const Probe& p : CheckProbes<S>::info) {
        if (CodeAt(k + p.offset) == p.code_a) {
            list[n++] = MakeMoveRecord(p.code_a, k + p.offset, k);
            ++*checkers;
        }
    }
    // A slider that makes a second checker ends the scan: only the king can answer.
    for (int dir : DiagonalRays) {
        if (AddRayCheck(k, dir, T::EnemyBishop, T::EnemyQueen, list, n) && ++*checkers > 1)
            return n;
    }
    for (int dir : StraightRays) {
        if (AddRayCheck(k, dir, T::EnemyRook, T::EnemyQueen, list, n) && ++*checkers > 1) return n;
    }
    return n;
}

} // namespace

int WhiteKingInCheck() {
    return KingAttacked<WHITE>();
}
int BlackKingInCheck() {
    return KingAttacked<BLACK>();
}
int WhiteKingInCheckInfo(MOVE* list, int* checkers) {
    return CheckList<WHITE>(list, checkers);
}
int BlackKingInCheckInfo(MOVE* list, int* checkers) {
    return CheckList<BLACK>(list, checkers);
}

int SquareExistsInAttack(int square, const MOVE* list, int count) {
    for (int i = 0; i < count; ++i)
        if (list[i].from == square) return 1;
    return 0;
}
