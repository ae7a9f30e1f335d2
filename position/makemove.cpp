// Making and taking back moves in place, with the move and status stacks.
#include "common/errors.h"
#include "common/side.h"
#include "position/position.h"

constinit thread_local mv_st move_stack[STACK_SIZE] = {};
constinit thread_local int mv_stack_p = 0;
constinit thread_local cs_st cstack[STACK_SIZE] = {};
constinit thread_local int cst_p = 0;
constinit thread_local int FiftyMoves = 0;
constinit thread_local int LoneKingReachedEdge = 0;
constinit thread_local int DroppedPlies = 0;

void PushStatus() {
    ++cst_p;
    cstack[cst_p].flags = gflags;
    cstack[cst_p].ep_sq = EnPassantSq;
}

void PopStatus() {
    gflags = cstack[cst_p].flags;
    EnPassantSq = cstack[cst_p].ep_sq;
    --cst_p;
}

bool GameStacksFull() {
    return mv_stack_p >= MAX_GAME_MOVES;
}

static_assert(GAME_PLIES_KEPT % 2 == 0 && GAME_PLIES_KEPT < MAX_GAME_MOVES);

void MakeRoomForGameMove() {
    if (!GameStacksFull()) return;
    // An even count, so that the side to move keeps the parity of the stack.
    const int drop = (mv_stack_p - GAME_PLIES_KEPT) & ~1;
    for (int k = 0; k + drop <= mv_stack_p; ++k) {
        move_stack[k] = move_stack[k + drop];
        cstack[k] = cstack[k + drop];
    }
    mv_stack_p -= drop;
    cst_p -= drop;
    DroppedPlies += drop;
}

int GamePly() {
    return DroppedPlies + mv_stack_p;
}

namespace {

void MoveRook(int from, int to) {
    PIECE* rook = board[from];
    rook->square = to;
    board[to] = rook;
    board[from] = &empty_p;
}

// Pawn specials of a move by side S: the capture square, promotion and the
// en-passant square left by a double step.
template <int S> void PawnSpecials(mv_st& e, PIECE* pawn, int from, int to, int prom, bool full) {
    using T = SideTraits<S>;
    int step = to - from;
    if ((step == T::Up - 1 || step == T::Up + 1) && board[to]->type == EMPTY) {
        // A pawn capture onto an empty square can only be en passant.
        e.captured = board[to - T::Up];
        e.cap_sq = to - T::Up;
        return;
    }
    if (prom >= T::Knight && prom <= T::Queen) {
        pawn->type = prom;
        e.kind = MV_PROMOTION;
    }
    e.captured = board[to];
    e.cap_sq = to;
    if (full && step == 2 * T::Up &&
        (board[to + 1]->type == T::EnemyPawn || board[to - 1]->type == T::EnemyPawn))
        EnPassantSq = from + T::Up;
}

// King cache, castling rook and (for a full make) the status bits of a move by S.
template <int S> void SideEffects(mv_st& e, int mover, int from, int to, bool full) {
    using T = SideTraits<S>;
    if (full) {
        if constexpr (S == BLACK)
            gflags |= BLACK_MOVED_LAST;
        else
            gflags &= ~BLACK_MOVED_LAST;
        if (mover == T::Rook) {
            if (from == T::QueenSide.rook_from) gflags |= T::QueenSide.rook_moved;
            if (from == T::KingSide.rook_from) gflags |= T::KingSide.rook_moved;
        }
    }
    if (mover != T::King) return;
    if constexpr (S == WHITE)
        wking = to;
    else
        bking = to;
    if (full) gflags |= T::KingMoved;
    auto castle = [&](const Castling& c) {
        if (from != c.king_from || to != c.king_to) return false;
        MoveRook(c.rook_from, c.rook_to);
        e.kind = MV_CASTLE;
        if (full) gflags |= T::Castled | c.rook_moved;
        return true;
    };
    if (!castle(T::KingSide)) castle(T::QueenSide);
    // A king that walks to g1 beside its rook on f1 counts as castled.
    constexpr const Castling& short_side = T::KingSide;
    if (full && to == short_side.king_to && board[short_side.rook_to]->type == T::Rook &&
        board[short_side.rook_from]->type == EMPTY)
        gflags |= T::Castled;
}

// MakeMove when Full, TryMove otherwise: TryMove leaves the status word and the
// en-passant square alone, keeps the captured record linked and computes no keys.
template <bool Full> void PlayMove(const MOVE* m) {
    int from = m->from, to = m->to, prom = m->prom;
    PIECE* piece = board[from];
    int mover = piece->type;

    mv_st& e = move_stack[++mv_stack_p];
    e.move = *m;
    if (Full) EnPassantSq = 0;
    e.kind = MV_NORMAL;

    if (mover == WPAWN)
        PawnSpecials<WHITE>(e, piece, from, to, prom, Full);
    else if (mover == BPAWN)
        PawnSpecials<BLACK>(e, piece, from, to, prom, Full);
    else {
        e.captured = board[to];
        e.cap_sq = to;
    }

    PIECE* victim = e.captured;
    if (victim->type != EMPTY) {
        victim->square = 0;
        if (Full) {
            // Unlink; the record keeps its own links so take-back can relink it.
            victim->prev->next = victim->next;
            if (victim->next) victim->next->prev = victim->prev;
        }
        board[e.cap_sq] = &empty_p;
    }
    if (Full) {
        // A rook taken on its corner can no longer castle: whatever stands on
        // that corner later is another piece.
        if (victim->type != EMPTY)
            for (const Castling& c : Castlings)
                if (e.cap_sq == c.rook_from) gflags |= c.rook_moved;
        const bool irreversible = victim->type != EMPTY || mover == WPAWN || mover == BPAWN;
        e.fifty = irreversible ? 0 : move_stack[mv_stack_p - 1].fifty + 1;
    }

    piece->square = to;
    board[to] = piece;
    board[from] = &empty_p;

    if (piece->type > BLACK_OFFSET)
        SideEffects<BLACK>(e, mover, from, to, Full);
    else
        SideEffects<WHITE>(e, mover, from, to, Full);

    if (Full) e.hash_key = GetPositionHash(&e.pawn_key);
}

} // namespace

void MakeMove(const MOVE* m) {
    PlayMove<true>(m);
}

void TryMove(const MOVE* m) {
    PlayMove<false>(m);
}

void RetractLastMove() {
    const mv_st& e = move_stack[mv_stack_p];
    int from = e.move.from, to = e.move.to;

    PIECE* piece = board[to];
    board[from] = piece;
    piece->square = from;
    board[to] = &empty_p;

    PIECE* victim = e.captured;
    board[e.cap_sq] = victim;
    if (victim != &empty_p) {
        victim->square = e.cap_sq;
        victim->prev->next = victim;
        if (victim->next) victim->next->prev = victim;
    }

    if (e.kind == MV_PROMOTION) {
        // A white pawn promotes from the seventh rank, a black one from the second.
        piece->type = from > 80 ? WPAWN : BPAWN;
    } else {
        if (piece->type == WKING) wking = from;
        if (piece->type == BKING) bking = from;
        if (e.kind == MV_CASTLE) {
            const Castling* c = FindCastling(from, to);
            if (!c) ExitErrorMesg("Internal - error in castle moves ");
            MoveRook(c->rook_to, c->rook_from);
        }
    }
    --mv_stack_p;
}

void UpdateGameCounters(const MOVE* m) {
    ++FiftyMoves;
    int mover = board[m->from]->type;
    if (mover == WPAWN || mover == BPAWN) FiftyMoves = 0;
    if (board[m->to]->type > 0) FiftyMoves = 0;

    int white_count = 0, black_count = 0;
    for (int i = 0; i < 16; ++i) {
        if (Wpieces[i].square > 0) ++white_count;
        if (Bpieces[i].square > 0) ++black_count;
    }
    if (black_count == 1 && IsEdgeSquare(bking)) LoneKingReachedEdge = 1;
    if (white_count == 1 && IsEdgeSquare(wking)) LoneKingReachedEdge = 1;
}
