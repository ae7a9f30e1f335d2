// Whether a quiet move may give check, decided before it is made: the search
// prunes futile quiet moves without making them when they cannot check.
#include <cstdlib>

#include "common/side.h"
#include "movegen/movegen.h"

namespace {

inline int CodeAt(int square) {
    return board[square]->type;
}

// The step from square a toward square b along a rank, file or diagonal, 0 when
// they share none (or are the same square). *diagonal tells which kind of line.
inline int LineStep(int a, int b, bool* diagonal) {
    const int dr = b / 10 - a / 10, df = b % 10 - a % 10;
    const int sr = (dr > 0) - (dr < 0), sf = (df > 0) - (df < 0);
    *diagonal = dr != 0 && df != 0;
    if (dr == 0 && df == 0) return 0;
    if (dr != 0 && df != 0 && dr != df && dr != -df) return 0;
    return 10 * sr + sf;
}

inline bool KnightApart(int a, int b) {
    const int dr = std::abs(b / 10 - a / 10), df = std::abs(b % 10 - a % 10);
    return (dr == 1 && df == 2) || (dr == 2 && df == 1);
}

template <int S> int QuietMoveMayCheck(MOVE m) {
    using T = SideTraits<S>;
    const int king = KingSquare<T::Them>();
    const int from = m.from, to = m.to;
    const int kind = CodeAt(from) - T::Offset;
    bool diagonal = false;

    // A direct check from the destination; the square left behind is empty.
    if (kind == WPAWN) {
        if (king - to == T::Up - 1 || king - to == T::Up + 1) return 1;
    } else if (kind == WKNIGHT) {
        if (KnightApart(to, king)) return 1;
    } else if (kind != WKING) {
        const int step = LineStep(to, king, &diagonal);
        const bool slides = diagonal ? kind != WROOK : kind != WBISHOP;
        if (step != 0 && slides) {
            int s = to + step;
            while (s != king && (s == from || CodeAt(s) == EMPTY)) s += step;
            if (s == king) return 1;
        }
    }

    // A discovered check: our slider behind the square left, seen from the king.
    const int step = LineStep(king, from, &diagonal);
    if (step == 0) return 0;
    int s = king + step;
    while (s != from && CodeAt(s) == EMPTY) s += step;
    if (s != from) return 0;
    s += step;
    while (CodeAt(s) == EMPTY) s += step;
    const int code = CodeAt(s);
    return code == T::Queen || code == (diagonal ? T::Bishop : T::Rook);
}

} // namespace

int WhiteQuietMoveMayCheck(MOVE m) {
    return QuietMoveMayCheck<WHITE>(m);
}
int BlackQuietMoveMayCheck(MOVE m) {
    return QuietMoveMayCheck<BLACK>(m);
}
