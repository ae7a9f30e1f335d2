// The two transposition tables: buckets of two 16-byte slots, mate scores kept
// relative to the storing node.
#include "search/search.h"

namespace {

inline int Ply() {
    return mv_stack_p - TheSearch.Starting_Mv;
}

inline int ToTable(int v) {
    if (v > MATE_THRESHOLD) return v + Ply();
    if (v < -MATE_THRESHOLD) return v - Ply();
    return v;
}

inline int FromTable(int v) {
    if (v > MATE_THRESHOLD) return v - Ply();
    if (v < -MATE_THRESHOLD) return v + Ply();
    return v;
}

inline std::size_t Bucket(uint64_t key) {
    return static_cast<uint32_t>(key) & static_cast<uint32_t>(MAX_TT);
}

} // namespace

int Check_TT_PV(const tt_st* table, int depth, uint64_t position_key, int* value_out,
                MOVE* move_out) {
    const tt_st* slot = &table[Bucket(position_key)];
    for (int i = 0; i < 2; ++i, ++slot) {
        if (slot->hash_key != position_key) continue;
        if (!IsNoMove(slot->best_move)) *move_out = slot->best_move;
        if (slot->depth >= depth && slot->bound == TT_EXACT) {
            *value_out = FromTable(slot->value);
            return 1;
        }
    }
    return 0;
}

int Check_TT(const tt_st* table, int alpha, int beta, int depth, uint64_t position_key,
             int* value_out, MOVE* move_out) {
    const tt_st* slot = &table[Bucket(position_key)];
    for (int i = 0; i < 2; ++i, ++slot) {
        if (slot->hash_key != position_key) continue;
        if (!IsNoMove(slot->best_move)) *move_out = slot->best_move;
        if (slot->depth < depth) continue;
        const int v = FromTable(slot->value);
        // Fail-hard: a bound answers with the window's edge.
        switch (slot->bound) {
        case TT_UPPER:
            if (v <= alpha) {
                *value_out = alpha;
                return 1;
            }
            break;
        case TT_LOWER:
            if (v >= beta) {
                *value_out = beta;
                return 1;
            }
            break;
        case TT_EXACT: *value_out = v; return 1;
        default: break;
        }
    }
    return 0;
}

void Update_TT(tt_st* table, int depth, int value, int bound, uint64_t position_key, MOVE move) {
    tt_st* slot = &table[Bucket(position_key)];
    // Slot 0 keeps the deeper result; slot 1 takes what it turns away.
    if (slot->depth > depth) ++slot;
    slot->bound = static_cast<int8_t>(bound);
    slot->depth = static_cast<int8_t>(depth);
    slot->value = static_cast<int16_t>(ToTable(value));
    slot->hash_key = position_key;
    if (!IsNoMove(move)) slot->best_move = move;
}
