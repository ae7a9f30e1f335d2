// Copies of a thread's position, for another thread to take up. The board and the
// stacks point into the piece pools of their own thread, so a copy holds each
// pointer as a number: the pool slot, or the empty square, the fence or none.
#include "position/position.h"

namespace {

// The special codes are negative to stay clear of the pool slots, 0 to 31.
constexpr int NO_PIECE = -1;
constexpr int EMPTY_CELL = -2;
constexpr int FENCE_CELL = -3;

// White's slots become 0 to 15 and Black's 16 to 31, so Bpieces[4] gives 20. The pools are
// thread-local, so this must run on the thread that owns the pointer.
int Encode(const PIECE* p) {
    if (!p) return NO_PIECE;
    if (p == &empty_p) return EMPTY_CELL;
    if (p == &fence_p) return FENCE_CELL;
    for (int i = 0; i < 16; ++i) {
        if (p == &Wpieces[i]) return i;
        if (p == &Bpieces[i]) return 16 + i;
    }
    return NO_PIECE;
}

// Resolves a code to the calling thread's own pools: 20 becomes its Bpieces[4], whichever thread
// encoded it.
PIECE* Decode(int code) {
    switch (code) {
    case NO_PIECE: return nullptr;
    case EMPTY_CELL: return &empty_p;
    case FENCE_CELL: return &fence_p;
    default: return code < 16 ? &Wpieces[code] : &Bpieces[code - 16];
    }
}

} // namespace

void CopyPosition(PositionCopy* copy) {
    for (int s = 0; s < BOARD_CELLS; ++s) copy->cells[s] = Encode(board[s]);
    for (int i = 0; i < 32; ++i) {
        const PIECE& p = i < 16 ? Wpieces[i] : Bpieces[i - 16];
        copy->pieces[i] = {p.type, p.square, p.eval_bonus, Encode(p.next), Encode(p.prev)};
    }
    // The bound is inclusive because entry 0 describes the set-up and the top entry the current
    // position; entries above the top are left out.
    for (int k = 0; k <= mv_stack_p; ++k) {
        copy->moves[k] = move_stack[k];
        // The raw pointer leads into the source thread's pool, so it is cleared and the code
        // beside it carries the piece.
        copy->moves[k].captured = nullptr;
        copy->captured[k] = Encode(move_stack[k].captured);
    }
    for (int k = 0; k <= cst_p; ++k) copy->status[k] = cstack[k];
    copy->wking = wking;
    copy->bking = bking;
    copy->side = side;
    copy->ep_square = EnPassantSq;
    copy->flags = gflags;
    copy->move_count = mv_stack_p;
    copy->status_count = cst_p;
    copy->fifty_moves = FiftyMoves;
    copy->lone_king_at_edge = LoneKingReachedEdge;
}

void TakePosition(const PositionCopy& copy) {
    for (int s = 0; s < BOARD_CELLS; ++s) board[s] = Decode(copy.cells[s]);
    for (int i = 0; i < 32; ++i) {
        PIECE& p = i < 16 ? Wpieces[i] : Bpieces[i - 16];
        const PositionCopy::Piece& c = copy.pieces[i];
        // Captured records get their links back too: RetractLastMove uses them to put the piece
        // back into its list.
        p = {c.type, c.square, c.eval_bonus, Decode(c.next), Decode(c.prev)};
    }
    for (int k = 0; k <= copy.move_count; ++k) {
        move_stack[k] = copy.moves[k];
        move_stack[k].captured = Decode(copy.captured[k]);
    }
    for (int k = 0; k <= copy.status_count; ++k) cstack[k] = copy.status[k];
    wking = copy.wking;
    bking = copy.bking;
    side = copy.side;
    EnPassantSq = copy.ep_square;
    gflags = copy.flags;
    mv_stack_p = copy.move_count;
    cst_p = copy.status_count;
    FiftyMoves = copy.fifty_moves;
    LoneKingReachedEdge = copy.lone_king_at_edge;
}
