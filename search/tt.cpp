// The two transposition tables: buckets of two 16-byte slots, mate scores kept
// relative to the storing node. Every search thread reads and writes them.
#include "search/search.h"

#include <algorithm>
#include <bit>

#include "common/shared_words.h"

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

// The data of a slot when the slot holds position_key.
inline bool Holds(const tt_st* slot, uint64_t position_key, tt_data* out) {
    const uint64_t data = LoadSharedWord(slot->data);
    if ((LoadSharedWord(slot->hash_key) ^ data) != position_key) return false;
    *out = std::bit_cast<tt_data>(data);
    return true;
}

} // namespace

int TablesPermill() {
    // The first slots of both tables as a sample: a slot in use has a key or data.
    constexpr long long SAMPLE = 500;
    const long long slots = std::min<long long>(SAMPLE, static_cast<long long>(MAX_TT) + 2);
    long long used = 0;
    for (const tt_st* table : {T_T, Opp_T_T})
        for (long long i = 0; i < slots; ++i)
            used += (LoadSharedWord(table[i].hash_key) | LoadSharedWord(table[i].data)) != 0;
    return static_cast<int>(used * 1000 / (2 * slots));
}

void Prefetch_TT(const tt_st* table, uint64_t position_key) {
    __builtin_prefetch(&table[Bucket(position_key)]);
}

tt_data TTEntry(const tt_st& slot) {
    return std::bit_cast<tt_data>(LoadSharedWord(slot.data));
}

int Check_TT_PV(const tt_st* table, int depth, uint64_t position_key, int* value_out,
                MOVE* move_out) {
    const tt_st* slot = &table[Bucket(position_key)];
    for (int i = 0; i < 2; ++i, ++slot) {
        tt_data e;
        if (!Holds(slot, position_key, &e)) continue;
        if (!IsNoMove(e.best_move)) *move_out = e.best_move;
        if (e.depth >= depth && e.bound == TT_EXACT) {
            *value_out = FromTable(e.value);
            return 1;
        }
    }
    return 0;
}

int Check_TT(const tt_st* table, int alpha, int beta, int depth, uint64_t position_key,
             int* value_out, MOVE* move_out) {
    const tt_st* slot = &table[Bucket(position_key)];
    for (int i = 0; i < 2; ++i, ++slot) {
        tt_data e;
        if (!Holds(slot, position_key, &e)) continue;
        if (!IsNoMove(e.best_move)) *move_out = e.best_move;
        if (e.depth < depth) continue;
        const int v = FromTable(e.value);
        // Fail-hard: a bound answers with the window's edge.
        switch (e.bound) {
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

bool Entry_TT(const tt_st* table, uint64_t position_key, int* bound, int* depth, int* value) {
    const tt_st* slot = &table[Bucket(position_key)];
    for (int i = 0; i < 2; ++i, ++slot) {
        tt_data e;
        if (!Holds(slot, position_key, &e)) continue;
        *bound = e.bound;
        *depth = e.depth;
        *value = FromTable(e.value);
        return true;
    }
    return false;
}

void Update_TT(tt_st* table, int depth, int value, int bound, uint64_t position_key, MOVE move) {
    tt_st* slot = &table[Bucket(position_key)];
    // Slot 0 keeps the deeper result; slot 1 takes what it turns away.
    if (TTEntry(*slot).depth > depth) ++slot;
    // A store without a move keeps the slot's move.
    tt_data e = TTEntry(*slot);
    e.bound = static_cast<int8_t>(bound);
    e.depth = static_cast<int8_t>(depth);
    e.value = static_cast<int16_t>(ToTable(value));
    if (!IsNoMove(move)) e.best_move = move;
    const uint64_t data = std::bit_cast<uint64_t>(e);
    StoreSharedWord(slot->data, data);
    StoreSharedWord(slot->hash_key, position_key ^ data);
}
