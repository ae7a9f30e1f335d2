// Zobrist keys from MT19937, their incremental update, and the repetition tests.
#include <array>
#include <random>

#include "common/castling.h"
#include "position/material.h"
#include "position/position.h"

uint64_t hash_board[18][99];
uint64_t hash_ep[64];

namespace {

// The reference MT19937; it serves the key tables and nothing else.
std::mt19937 mt;

inline bool IsPawn(int code) {
    return code == WPAWN || code == BPAWN;
}

// The castling rights that remain, one bit each, for the low six status bits.
constexpr std::array<int, 64> RemainingRights = [] {
    std::array<int, 64> t{};
    for (int f = 0; f < 64; ++f) {
        if (!(f & (W_KING_MOVED | W_ROOK_H1_MOVED))) t[f] |= 1;
        if (!(f & (W_KING_MOVED | W_ROOK_A1_MOVED))) t[f] |= 2;
        if (!(f & (B_KING_MOVED | B_ROOK_H8_MOVED))) t[f] |= 4;
        if (!(f & (B_KING_MOVED | B_ROOK_A8_MOVED))) t[f] |= 8;
    }
    return t;
}();

// What the key holds of the status word: the rights that remain and the side to
// move. Positions with the same rights share a key, however the others were lost.
inline uint64_t StatusKey(int flags) {
    return static_cast<uint64_t>(RemainingRights[flags & 0x3F] | (flags & BLACK_MOVED_LAST));
}

} // namespace

void InitRand32_MT(unsigned seed) {
    mt.seed(seed);
}

unsigned GetRandom32_MT() {
    return static_cast<unsigned>(mt());
}

unsigned long long GetRandom64_MT() {
    unsigned long long low = GetRandom32_MT();
    unsigned long long high = GetRandom32_MT();
    return low | (high << 32);
}

void InitHash() {
    InitRand32_MT(3571);
    for (auto& row : hash_board)
        for (auto& key : row) key = GetRandom64_MT();
    for (auto& key : hash_ep) key = GetRandom64_MT();
}

void ComputePositionKeys(uint64_t* key, uint64_t* pawn_key, int* material) {
    uint64_t k = 0, pk = 0;
    int mat = 0;
    for (PIECE* pool : {Wpieces, Bpieces}) {
        for (int i = 0; i < 16; ++i) {
            const PIECE& p = pool[i];
            if (p.square == 0) continue;
            k ^= hash_board[p.type][p.square];
            if (IsPawn(p.type)) pk ^= hash_board[p.type][p.square];
            mat += SignedMaterialT[p.type];
        }
    }
    if (EnPassantSq) k ^= hash_ep[boardXY[EnPassantSq]];
    k ^= StatusKey(gflags);
    *key = k;
    *pawn_key = pk;
    *material = mat;
}

void FillSetupEntry() {
    mv_st& e = move_stack[0];
    ComputePositionKeys(&e.hash_key, &e.pawn_key, &e.material);
    e.fifty = FiftyMoves;
}

uint64_t GetPositionHash(uint64_t* pawn_key_out) {
    const int p = mv_stack_p;
    mv_st& e = move_stack[p];
    uint64_t key, pawn_key;
    if (p == 1) {
        ComputePositionKeys(&key, &pawn_key, &e.material);
        *pawn_key_out = pawn_key;
        return key;
    }
    const mv_st& prev = move_stack[p - 1];
    key = prev.hash_key;
    pawn_key = prev.pawn_key;
    e.material = prev.material;
    const int from = e.move.from, to = e.move.to;
    const int t = board[to]->type;
    const cs_st& s = cstack[p];

    // Lift the mover off its square.
    switch (e.kind) {
    case MV_PROMOTION: {
        const int pawn = t > BLACK_OFFSET ? BPAWN : WPAWN;
        e.material += SignedMaterialT[t] - SignedMaterialT[pawn];
        key ^= hash_board[pawn][from];
        pawn_key ^= hash_board[pawn][from];
        break;
    }
    case MV_CASTLE:
        key ^= hash_board[t][from];
        // The king's move tells which rook moved with it.
        if (const Castling* c = FindCastling(from, to))
            key ^= hash_board[c->rook][c->rook_from] ^ hash_board[c->rook][c->rook_to];
        break;
    default:
        key ^= hash_board[t][from];
        if (IsPawn(t)) pawn_key ^= hash_board[t][from];
    }
    // Put it on its destination.
    key ^= hash_board[t][to];
    if (IsPawn(t)) pawn_key ^= hash_board[t][to];
    // Remove the captured piece.
    const int c = e.captured->type;
    if (c != EMPTY) {
        e.material -= SignedMaterialT[c];
        key ^= hash_board[c][e.cap_sq];
        if (IsPawn(c)) pawn_key ^= hash_board[c][e.cap_sq];
    }
    if (s.ep_sq) key ^= hash_ep[boardXY[s.ep_sq]];
    if (EnPassantSq) key ^= hash_ep[boardXY[EnPassantSq]];
    key ^= StatusKey(s.flags) ^ StatusKey(gflags);
    *pawn_key_out = pawn_key;
    return key;
}

namespace {

// Whether no position before entry e's move can come again.
bool Irreversible(const mv_st& e) {
    return e.fifty == 0;
}

} // namespace

int CheckForDraw() {
    const int p = mv_stack_p;
    const uint64_t key = move_stack[p].hash_key;
    // The same side to move stood in every second position before this one, back
    // to the one right after the last capture or pawn move, or to the set-up.
    for (int k = p; k >= 2; k -= 2) {
        if (Irreversible(move_stack[k]) || Irreversible(move_stack[k - 1])) return 0;
        if (move_stack[k - 2].hash_key == key) return 1;
    }
    return 0;
}

int MoveMayRepeat(MOVE m) {
    // The position after m can only equal an earlier one if the piece lands on a
    // square that one of the mover's moves since then has left: any other square
    // held the mover's piece all along, and the move would have captured it.
    // These are the moves that CheckForDraw walks over.
    for (int k = mv_stack_p - 1; k > 0; k -= 2) {
        const mv_st& e = move_stack[k];
        if (Irreversible(e)) return 0;
        if (e.move.from == m.to) return 1;
    }
    return 0;
}

int HashRepetitions() {
    const int p = mv_stack_p;
    int count = 0;
    for (int k = p - 2; k >= 0; k -= 2)
        if (move_stack[k].hash_key == move_stack[p].hash_key) ++count;
    return count;
}

int HalfMoveClock() {
    return move_stack[mv_stack_p].fifty;
}
