// The two transposition tables, mate scores kept relative to the storing node.
// Every search thread reads and writes them. The classic style's buckets are two
// 16-byte slots, each bucket sharing its second slot with the next; the Strong
// style's are four slots that share none, one cache line, whose entries carry the
// search that wrote them so that a new search replaces an old one's first.
#include "search/search.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>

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

constexpr int CLASSIC_WAYS = 2;
constexpr int AGED_WAYS = 4;

// The search that stores now, 1..127, kept in the score byte of an entry's move
// (which no reader takes from the table).
std::atomic<int> generation{1};

// The first slot of a position's bucket and the bucket's slots.
struct BucketSlots {
    std::size_t first;
    int ways;
};
inline BucketSlots Slots(uint64_t key) {
    if (TheSearch.limits.style.aged_table_buckets && MAX_TT >= AGED_WAYS - 1)
        return {Bucket(key) & ~static_cast<std::size_t>(AGED_WAYS - 1), AGED_WAYS};
    return {Bucket(key), CLASSIC_WAYS};
}

// The data of a slot when the slot holds position_key.
inline bool Holds(const tt_st* slot, uint64_t position_key, tt_data* out) {
    const uint64_t data = LoadSharedWord(slot->data);
    if ((LoadSharedWord(slot->hash_key) ^ data) != position_key) return false;
    *out = std::bit_cast<tt_data>(data);
    out->best_move.score = 0;
    return true;
}

// The slot of an aged bucket a store takes: the position's own, else the one
// whose entry is of an older search, the shallowest first; *kept gets the
// position's own entry, or an empty one. Null when the bucket holds the position
// from this search so much deeper that a shallow result of another kind than
// exact should not replace it.
tt_st* AgedSlot(tt_st* first, uint64_t position_key, int depth, int bound, tt_data* kept) {
    const int now = generation.load(std::memory_order_relaxed);
    *kept = tt_data{};
    tt_st* victim = first;
    int victim_worth = INT_MAX;
    for (tt_st* slot = first; slot < first + AGED_WAYS; ++slot) {
        const uint64_t data = LoadSharedWord(slot->data);
        const tt_data e = std::bit_cast<tt_data>(data);
        const bool current = e.best_move.score == now;
        if ((LoadSharedWord(slot->hash_key) ^ data) == position_key) {
            if (current && bound != TT_EXACT && e.depth > depth + 3) return nullptr;
            *kept = e;
            return slot;
        }
        const int worth = e.depth + (current ? 256 : 0);
        if (worth < victim_worth) {
            victim = slot;
            victim_worth = worth;
        }
    }
    return victim;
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

void NewTableSearch() {
    const int next = generation.load(std::memory_order_relaxed) % 127 + 1;
    generation.store(next, std::memory_order_relaxed);
}

void Prefetch_TT(const tt_st* table, uint64_t position_key) {
    __builtin_prefetch(&table[Slots(position_key).first]);
}

tt_data TTEntry(const tt_st& slot) {
    tt_data e = std::bit_cast<tt_data>(LoadSharedWord(slot.data));
    e.best_move.score = 0;
    return e;
}

int Check_TT_PV(const tt_st* table, int depth, uint64_t position_key, int* value_out,
                MOVE* move_out) {
    const BucketSlots bucket = Slots(position_key);
    const tt_st* slot = &table[bucket.first];
    for (int i = 0; i < bucket.ways; ++i, ++slot) {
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
    const BucketSlots bucket = Slots(position_key);
    const tt_st* slot = &table[bucket.first];
    for (int i = 0; i < bucket.ways; ++i, ++slot) {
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
    const BucketSlots bucket = Slots(position_key);
    const tt_st* slot = &table[bucket.first];
    for (int i = 0; i < bucket.ways; ++i, ++slot) {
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
    const BucketSlots bucket = Slots(position_key);
    tt_st* slot = &table[bucket.first];
    tt_data e;
    if (bucket.ways == AGED_WAYS) {
        // A store without a move keeps the position's own move, never another's.
        slot = AgedSlot(slot, position_key, depth, bound, &e);
        if (!slot) return;
        if (!IsNoMove(move)) e.best_move = move;
        e.best_move.score = static_cast<int8_t>(generation.load(std::memory_order_relaxed));
    } else {
        // Slot 0 keeps the deeper result; slot 1 takes what it turns away.
        if (TTEntry(*slot).depth > depth) ++slot;
        // A store without a move keeps the slot's move.
        e = TTEntry(*slot);
        if (!IsNoMove(move)) e.best_move = move;
    }
    e.bound = static_cast<int8_t>(bound);
    e.depth = static_cast<int8_t>(depth);
    e.value = static_cast<int16_t>(ToTable(value));
    const uint64_t data = std::bit_cast<uint64_t>(e);
    StoreSharedWord(slot->data, data);
    StoreSharedWord(slot->hash_key, position_key ^ data);
}
