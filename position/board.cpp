// The 10x12 mailbox board, the two piece pools and the set-up routines.
#include "position/position.h"

PIECE empty_p = {EMPTY, 0, 0, nullptr, nullptr};
PIECE fence_p = {FENCE, -1, -1, nullptr, nullptr};
constinit thread_local PIECE Wpieces[16] = {};
constinit thread_local PIECE Bpieces[16] = {};

constinit thread_local PIECE* board[BOARD_CELLS] = {};

constinit thread_local int wking = E1;
constinit thread_local int bking = E8;
constinit thread_local int side = WHITE;
constinit thread_local int EnPassantSq = 0;
constinit thread_local int gflags = 0;

namespace {

constexpr int PoolTypes[16] = {WKING, WQUEEN, WROOK, WROOK, WBISHOP, WBISHOP, WKNIGHT, WKNIGHT,
                               WPAWN, WPAWN,  WPAWN, WPAWN, WPAWN,   WPAWN,   WPAWN,   WPAWN};

void InitPool(PIECE* pool, int offset) {
    for (int i = 0; i < 16; ++i) {
        pool[i].type = PoolTypes[i] + offset;
        pool[i].square = 0;
        pool[i].eval_bonus = 0;
        pool[i].next = i < 15 ? &pool[i + 1] : nullptr;
        pool[i].prev = i > 0 ? &pool[i - 1] : nullptr;
    }
}

// The border cells hold the fence and the 64 playing squares are empty.
void ClearCells() {
    for (int s = 0; s < 120; ++s) board[s] = IsPlayingSquare(s) ? &empty_p : &fence_p;
}

// So at load on the first thread's board; another thread's board is filled by its
// first set-up or copy.
const bool board_ready = [] {
    ClearCells();
    return true;
}();

void Place(PIECE* p, int square) {
    p->square = square;
    board[square] = p;
}

} // namespace

void InitPieces() {
    InitPool(Wpieces, 0);
    InitPool(Bpieces, BLACK_OFFSET);
}

void EmptyBoard() {
    InitPieces();
    ClearCells();
}

void SetUpStartingPosition() {
    EmptyBoard();
    // Back ranks: pool record i goes to BackRank[i]; pawns to the second rank.
    constexpr int BackRank[8] = {E1, D1, A1, H1, F1, C1, G1, B1};
    for (int i = 0; i < 8; ++i) {
        Place(&Wpieces[i], BackRank[i]);
        Place(&Bpieces[i], BackRank[i] + 70);
        Place(&Wpieces[8 + i], 31 + i);
        Place(&Bpieces[8 + i], 81 + i);
    }
    wking = E1;
    bking = E8;
    gflags = BLACK_MOVED_LAST; // White to move, as after any move of Black
    ResetSetupState();
}

void ResetSetupState() {
    EnPassantSq = 0;
    cst_p = 0;
    mv_stack_p = 0;
    LoneKingReachedEdge = 0;
    FiftyMoves = 0;
    DroppedPlies = 0;
    FillSetupEntry();
}

int NextSide(int s) {
    return s == WHITE ? BLACK : WHITE;
}
