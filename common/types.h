// Shared types and constants of the engine: squares, piece codes, the piece
// record, the move record, the stack entries and the hash-table entries.
#pragma once

#include <bit>
#include <cstdint>

// ---------------------------------------------------------------- pieces
constexpr int EMPTY = 0;
constexpr int FENCE = -1;
constexpr int WPAWN = 2;
constexpr int WKNIGHT = 3;
constexpr int WBISHOP = 4;
constexpr int WROOK = 5;
constexpr int WQUEEN = 6;
constexpr int WKING = 7;
constexpr int BPAWN = 12;
constexpr int BKNIGHT = 13;
constexpr int BBISHOP = 14;
constexpr int BROOK = 15;
constexpr int BQUEEN = 16;
constexpr int BKING = 17;
// Black codes are the White ones plus this offset.
constexpr int BLACK_OFFSET = 10;

// ---------------------------------------------------------------- sides
constexpr int WHITE = 1;
constexpr int BLACK = 10;
constexpr int COMPUTER_NONE = 3;

// ---------------------------------------------------------------- squares
constexpr int SQ_NONE = 0;
constexpr int A1 = 21, B1 = 22, C1 = 23, D1 = 24, E1 = 25, F1 = 26, G1 = 27, H1 = 28;
constexpr int A8 = 91, B8 = 92, C8 = 93, D8 = 94, E8 = 95, F8 = 96, G8 = 97, H8 = 98;
constexpr int BOARD_CELLS = 128;

// ---------------------------------------------------------------- gflags
constexpr int W_KING_MOVED = 0x001;
constexpr int W_ROOK_A1_MOVED = 0x002;
constexpr int W_ROOK_H1_MOVED = 0x004;
constexpr int B_KING_MOVED = 0x008;
constexpr int B_ROOK_A8_MOVED = 0x010;
constexpr int B_ROOK_H8_MOVED = 0x020;
constexpr int W_CASTLED = 0x040;
constexpr int B_CASTLED = 0x080;
constexpr int BLACK_MOVED_LAST = 0x100;

// ---------------------------------------------------------------- records
struct PIECE {
    int type;
    int square;
    int eval_bonus;
    PIECE* next;
    PIECE* prev;
};

// A move is four signed bytes, handled as one 32-bit word with prom lowest.
struct MOVE {
    int8_t prom;
    int8_t from;
    int8_t to;
    int8_t score;
};
static_assert(sizeof(MOVE) == 4);

inline uint32_t MoveWord(MOVE m) {
    return std::bit_cast<uint32_t>(m);
}
inline MOVE MoveFromWord(uint32_t w) {
    return std::bit_cast<MOVE>(w);
}
inline bool IsNoMove(MOVE m) {
    return MoveWord(m) == 0;
}
// Two moves are the same move when prom, from and to agree; the score is ignored.
inline bool SameMove(MOVE a, MOVE b) {
    return ((MoveWord(a) ^ MoveWord(b)) & 0x00FFFFFFu) == 0;
}
inline MOVE MakeMoveRecord(int prom, int from, int to, int score = 0) {
    return MOVE{static_cast<int8_t>(prom), static_cast<int8_t>(from), static_cast<int8_t>(to),
                static_cast<int8_t>(score)};
}

// Move-stack entry kinds.
constexpr int MV_NORMAL = 0;
constexpr int MV_CASTLE = 1;
constexpr int MV_PROMOTION = 2;

struct mv_st {
    MOVE move;
    PIECE* captured;
    int cap_sq;
    int kind;
    uint64_t hash_key;
    uint64_t pawn_key;
    int material;
    int fifty; // half-moves since the last capture or pawn move
};

struct cs_st {
    int flags;
    int ep_sq;
};

// Both stacks hold the game since the last set-up plus the current search path.
constexpr int STACK_SIZE = 768;
// Room kept free above the game moves for the deepest search path (the main search
// stops at 48 plies below the root and quiescence one ply later).
constexpr int SEARCH_STACK_RESERVE = 64;
// The most moves a game may hold on the stacks since its last set-up.
constexpr int MAX_GAME_MOVES = STACK_SIZE - 1 - SEARCH_STACK_RESERVE;

// Move lists: 255 entries in the original sizing; see MAX_MOVES in movegen.
constexpr int MAX_PLY = 48;
constexpr int MATE_SCORE = 10000;
constexpr int MATE_THRESHOLD = 9000;

struct LINE {
    int length;
    MOVE moves[50];
};

// ---------------------------------------------------------------- hash tables
constexpr int TT_EXACT = 1;
constexpr int TT_UPPER = 2;
constexpr int TT_LOWER = 3;

// What a transposition entry holds for its position, in one word.
struct tt_data {
    MOVE best_move;
    int8_t bound;
    int8_t depth;
    int16_t value;
};
static_assert(sizeof(tt_data) == 8, "the data of a transposition entry is one word");

// The search threads share the tables and write them without a lock, so each
// entry keeps its key XOR its data: an entry whose two words come from different
// writes fails the key test and is no hit.
struct tt_st {
    uint64_t data;     // a tt_data
    uint64_t hash_key; // the position key XOR data
};
static_assert(sizeof(tt_st) == 16, "a transposition entry is 16 bytes with no gaps");

struct PawnHashEntry {
    int64_t pawn_score;
    uint64_t pawn_key; // XOR pawn_score
};
static_assert(sizeof(PawnHashEntry) == 16);

// ---------------------------------------------------------------- output modes
constexpr int OUTPUT_QUIET = 0;
constexpr int OUTPUT_CONSOLE = 1;
constexpr int OUTPUT_XBOARD = 2;
constexpr int OUTPUT_UCI = 3;
