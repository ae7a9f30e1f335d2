// Static exchange: what a move wins on its destination square when both sides go
// on capturing there, each with its least valuable piece and each free to stop.
// Pins, checks and the pieces that x-ray through an enemy are not looked at; the
// sliders behind a piece that has captured join in.
#include <algorithm>

#include "common/side.h"
#include "movegen/movegen.h"

namespace {

constexpr int DIAGONALS[4] = {9, -9, 11, -11};
constexpr int STRAIGHTS[4] = {1, -1, 10, -10};
constexpr int KNIGHT_JUMPS[8] = {21, -21, 19, -19, 12, -12, 8, -8};
constexpr int KING_STEPS[8] = {1, -1, 9, -9, 10, -10, 11, -11};

// The squares whose pieces have already captured on the target: they stay on the
// board, and the scans look through them.
struct Used {
    bool at[BOARD_CELLS] = {};
};

int CodeAt(int square) {
    return board[square]->type;
}

// The first piece along a ray from the target that has not captured yet, or the
// fence.
int RayEnd(int to, int dir, const Used& used) {
    int s = to + dir;
    while (CodeAt(s) == EMPTY || used.at[s]) s += dir;
    return s;
}

// The square of side S's least valuable piece that attacks `to`; 0 when none.
template <int S> int LeastAttacker(int to, const Used& used) {
    using T = SideTraits<S>;
    auto stands = [&](int square, int code) { return CodeAt(square) == code && !used.at[square]; };
    // Our pawns capture forwards, from one rank behind the target.
    for (int beside : {-1, 1})
        if (stands(to - T::Up + beside, T::Pawn)) return to - T::Up + beside;
    for (int jump : KNIGHT_JUMPS)
        if (stands(to + jump, T::Knight)) return to + jump;
    int diagonal[4], straight[4];
    for (int i = 0; i < 4; ++i) {
        diagonal[i] = RayEnd(to, DIAGONALS[i], used);
        straight[i] = RayEnd(to, STRAIGHTS[i], used);
    }
    for (int s : diagonal)
        if (CodeAt(s) == T::Bishop) return s;
    for (int s : straight)
        if (CodeAt(s) == T::Rook) return s;
    for (int s : diagonal)
        if (CodeAt(s) == T::Queen) return s;
    for (int s : straight)
        if (CodeAt(s) == T::Queen) return s;
    for (int step : KING_STEPS)
        if (stands(to + step, T::King)) return to + step;
    return 0;
}

template <int S> int Exchange(MOVE m) {
    using T = SideTraits<S>;
    const int from = m.from, to = m.to;
    const int mover = CodeAt(from);
    int gain[40];
    const int victim = CodeAt(to);
    gain[0] = victim != EMPTY ? PieceValFromType[victim] : 0;
    if (mover == T::Pawn && victim == EMPTY && to == EnPassantSq && (to - from) % 10 != 0)
        gain[0] = PAWN_V;
    int on_square = PieceValFromType[mover];
    if (mover == T::Pawn && m.prom >= T::Knight && m.prom <= T::Queen) {
        gain[0] += PieceValFromType[m.prom] - PAWN_V;
        on_square = PieceValFromType[m.prom];
    }
    Used used;
    used.at[from] = true;
    int d = 0;
    for (bool them = true; d < 38; them = !them) {
        const int square = them ? LeastAttacker<T::Them>(to, used) : LeastAttacker<S>(to, used);
        if (square == 0) break;
        ++d;
        // The piece on the square is taken: what the capturer's side has won so far.
        gain[d] = on_square - gain[d - 1];
        on_square = PieceValFromType[CodeAt(square)];
        used.at[square] = true;
    }
    // Each side stops where going on would cost it.
    while (d > 0) {
        --d;
        gain[d] = -std::max(-gain[d], gain[d + 1]);
    }
    return gain[0];
}

} // namespace

int StaticExchange(int stm, MOVE m) {
    return stm == WHITE ? Exchange<WHITE>(m) : Exchange<BLACK>(m);
}
