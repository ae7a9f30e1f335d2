// A full cross-check of the position, for tests and debugging.
#include <string>

#include "position/position.h"

namespace {

// Returns the first fault found, or an empty string. The king comes first because the list walk
// starts at record 0.
std::string CheckPool(PIECE* pool, int offset, int king_cache) {
    const char* name = offset ? "black" : "white";
    if (pool[0].type != WKING + offset) return std::string(name) + " record 0 is not the king";
    if (pool[0].prev != nullptr) return std::string(name) + " king has a predecessor";
    if (pool[0].square != king_cache)
        return std::string(name) + " king cache differs from its record";
    // The list holds exactly the records on the board, in pool order.
    bool listed[16] = {};
    int last_index = 0;
    for (PIECE* p = &pool[0]; p; p = p->next) {
        const int index = static_cast<int>(p - pool);
        if (index < 0 || index >= 16) return std::string(name) + " list leaves its pool";
        // Indices must rise strictly, which also ends the walk if the links form a loop.
        if (p != &pool[0] && index <= last_index) return std::string(name) + " list out of order";
        if (p->next && p->next->prev != p) return std::string(name) + " list links disagree";
        // Square 0 marks a captured record. MakeMove unlinks it but TryMove does not, so a
        // position inside a TryMove that captured fails here.
        if (p->square == 0) return std::string(name) + " list holds a captured record";
        listed[index] = true;
        last_index = index;
    }
    // The converse of the walk: a record on the board must have been reached through the list, and
    // its cell must point back to it.
    for (int i = 0; i < 16; ++i) {
        const PIECE& p = pool[i];
        if (p.square != 0 && !listed[i]) return std::string(name) + " record on board is unlisted";
        if (p.square != 0 && board[p.square] != &p)
            return std::string(name) + " record square disagrees with the board";
        // Taking off the offset brings Black's codes into White's range. Only the range is tested,
        // since a promoted pawn keeps its slot but changes its type.
        const int kind = p.type - offset;
        if (kind < WPAWN || kind > WKING) return std::string(name) + " record has a foreign code";
        if (i > 0 && kind == WKING) return std::string(name) + " has a second king";
    }
    return {};
}

} // namespace

std::string PositionInconsistency() {
    for (int s = 0; s < 120; ++s) {
        PIECE* cell = board[s];
        if (!IsPlayingSquare(s)) {
            if (cell != &fence_p) return "border cell " + std::to_string(s) + " is not the fence";
            continue;
        }
        if (cell == &empty_p) continue;
        const bool in_pool =
            (cell >= Wpieces && cell < Wpieces + 16) || (cell >= Bpieces && cell < Bpieces + 16);
        if (!in_pool || cell->square != s)
            return "square " + std::to_string(s) + " points to a wrong record";
    }
    // All empty cells share one record and all border cells another, so a stray write through one
    // cell would show on every cell like it.
    if (empty_p.type != EMPTY || empty_p.square != 0 || fence_p.type != FENCE)
        return "a sentinel was written";
    if (std::string why = CheckPool(Wpieces, 0, wking); !why.empty()) return why;
    if (std::string why = CheckPool(Bpieces, BLACK_OFFSET, bking); !why.empty()) return why;
    // GetPositionHash reads the status entry at the move's own index, so each made move needs
    // exactly one PushStatus.
    if (cst_p != mv_stack_p) return "status stack out of step with the move stack";

    uint64_t key, pawn_key;
    int material;
    ComputePositionKeys(&key, &pawn_key, &material);
    // With no moves made this is entry 0, which FillSetupEntry keyed; otherwise it holds the
    // incremental result of the last MakeMove.
    const mv_st& top = move_stack[mv_stack_p];
    if (top.hash_key != key) return "position key differs from a recomputation";
    if (top.pawn_key != pawn_key) return "pawn key differs from a recomputation";
    if (top.material != material) return "material differs from a recomputation";
    return {};
}
