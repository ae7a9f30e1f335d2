// Static exchange: what a move wins on its destination square when both sides go
// on capturing there, each with its least valuable piece and each free to stop.
// Pins, checks and the pieces that x-ray through an enemy are not looked at; the
// sliders behind a piece that has captured join in.
#include <algorithm>
#include <cstdint>

#include "common/side.h"
#include "movegen/movegen.h"

namespace {

// The eight rays from the target: the diagonals first, then the straight lines.
constexpr int RAYS[8] = {9, -9, 11, -11, 1, -1, 10, -10};
constexpr int KNIGHT_JUMPS[8] = {21, -21, 19, -19, 12, -12, 8, -8};
constexpr int KING_STEPS[8] = {1, -1, 9, -9, 10, -10, 11, -11};

int CodeAt(int square) {
    return board[square]->type;
}

// The squares whose pieces have already captured on the target: they stay on the
// board, and the rays look through them. Each ray keeps its first piece that has
// not captured yet (or the fence), moved on when that piece captures. A ray is
// walked only when a bishop, rook or queen is looked for: an exchange that a pawn
// or a knight decides walks none.
class Exchange {
  public:
    Exchange(int to, int from) : to_(to) { Mark(from); }

    // The square of side S's least valuable piece that attacks the target; 0 when
    // none.
    template <int S> int LeastAttacker() {
        using T = SideTraits<S>;
        // Our pawns capture forwards, from one rank behind the target.
        for (int beside : {-1, 1})
            if (Stands(to_ - T::Up + beside, T::Pawn)) return to_ - T::Up + beside;
        for (int jump : KNIGHT_JUMPS)
            if (Stands(to_ + jump, T::Knight)) return to_ + jump;
        WalkRays();
        for (int i = 0; i < 4; ++i)
            if (CodeAt(ends_[i]) == T::Bishop) return ends_[i];
        for (int i = 4; i < 8; ++i)
            if (CodeAt(ends_[i]) == T::Rook) return ends_[i];
        for (int i = 0; i < 8; ++i)
            if (CodeAt(ends_[i]) == T::Queen) return ends_[i];
        for (int step : KING_STEPS)
            if (Stands(to_ + step, T::King)) return to_ + step;
        return 0;
    }

    // The piece on the square has captured: the ray that ended on it goes on.
    void Use(int square) {
        Mark(square);
        if (!rays_walked_) return;
        for (int i = 0; i < 8; ++i)
            if (ends_[i] == square) ends_[i] = RayEnd(square, RAYS[i]);
    }

  private:
    void Mark(int square) { used_[square >> 6] |= uint64_t{1} << (square & 63); }
    bool Used(int square) const { return (used_[square >> 6] >> (square & 63)) & 1; }
    bool Stands(int square, int code) const { return CodeAt(square) == code && !Used(square); }
    int RayEnd(int from, int dir) const {
        int s = from + dir;
        while (board[s] == &empty_p || Used(s)) s += dir;
        return s;
    }
    void WalkRays() {
        if (rays_walked_) return;
        for (int i = 0; i < 8; ++i) ends_[i] = RayEnd(to_, RAYS[i]);
        rays_walked_ = true;
    }

    int to_;
    bool rays_walked_ = false;
    int ends_[8];
    uint64_t used_[2] = {};
    static_assert(BOARD_CELLS <= 128);
};

// What the move takes (gain) and the value it leaves on its square (on_square):
// en passant takes a pawn from beside the square, a promotion turns the pawn.
template <int S> void FirstCapture(MOVE m, int* gain, int* on_square) {
    using T = SideTraits<S>;
    const int mover = CodeAt(m.from);
    const int victim = CodeAt(m.to);
    *gain = victim != EMPTY ? PieceValFromType[victim] : 0;
    if (mover == T::Pawn && victim == EMPTY && m.to == EnPassantSq && (m.to - m.from) % 10 != 0)
        *gain = PAWN_V;
    *on_square = PieceValFromType[mover];
    if (mover == T::Pawn && m.prom >= T::Knight && m.prom <= T::Queen) {
        *gain += PieceValFromType[m.prom] - PAWN_V;
        *on_square = PieceValFromType[m.prom];
    }
}

template <int S> int Swap(MOVE m) {
    using T = SideTraits<S>;
    int gain[40];
    int on_square = 0;
    FirstCapture<S>(m, &gain[0], &on_square);
    Exchange exchange(m.to, m.from);
    int d = 0;
    for (bool them = true; d < 38; them = !them) {
        const int square = them ? exchange.LeastAttacker<T::Them>() : exchange.LeastAttacker<S>();
        if (square == 0) break;
        ++d;
        // The piece on the square is taken: what the capturer's side has won so far.
        gain[d] = on_square - gain[d - 1];
        on_square = PieceValFromType[CodeAt(square)];
        exchange.Use(square);
    }
    // Each side stops where going on would cost it.
    while (d > 0) {
        --d;
        gain[d] = -std::max(-gain[d], gain[d + 1]);
    }
    return gain[0];
}

// Whether the same exchange wins at least `threshold`, decided as soon as one side
// can no longer change the answer. `balance` is the mover's gain so far less the
// threshold. The side to capture next stops when stopping answers in its favour,
// and loses the question when it cannot capture, or when even its capture leaves
// the other side free to stop with the answer in hand.
template <int S> bool SwapAtLeast(MOVE m, int threshold) {
    using T = SideTraits<S>;
    int balance = 0, on_square = 0;
    FirstCapture<S>(m, &balance, &on_square);
    balance -= threshold;
    if (balance < 0) return false; // the opponent stops at once
    Exchange exchange(m.to, m.from);
    for (bool them = true;; them = !them) {
        // Stopping loses for the side to capture (balance >= 0 for the opponent,
        // < 0 for the mover). It loses too when its capture leaves the other side
        // free to stop, or when it has none: the answer is then true when it is
        // the opponent.
        const int after = them ? balance - on_square : balance + on_square;
        if (them ? after >= 0 : after < 0) return them;
        const int square = them ? exchange.LeastAttacker<T::Them>() : exchange.LeastAttacker<S>();
        if (square == 0) return them;
        balance = after;
        on_square = PieceValFromType[CodeAt(square)];
        exchange.Use(square);
    }
}

} // namespace

int StaticExchange(int stm, MOVE m) {
    return stm == WHITE ? Swap<WHITE>(m) : Swap<BLACK>(m);
}

bool ExchangeAtLeast(int stm, MOVE m, int threshold) {
    return stm == WHITE ? SwapAtLeast<WHITE>(m, threshold) : SwapAtLeast<BLACK>(m, threshold);
}
