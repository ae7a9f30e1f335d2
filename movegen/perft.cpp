// Perft: pseudo-legal generation, make, the mover's check test, take back. A side
// in check generates evasions from its check list, as the search does.
#include "movegen/perft.h"

#include "common/side.h"
#include "movegen/movegen.h"
#include "position/position.h"

namespace {

// Any entry in the check list selects the evasion generator; an empty list selects the full one.
// The callers still test each move for legality.
template <int S> int Generate(MOVE* list) {
    MOVE checks[CHECK_LIST_SIZE];
    int checkers = 0;
    const int n = KingInCheckInfo(S, checks, &checkers);
    return n ? GenerateEvasions(S, list, checks, n, checkers) : GenerateMoves(S, list, -1);
}

template <int S> uint64_t Count(int depth) {
    MOVE list[MOVE_LIST_SIZE];
    const int count = Generate<S>(list);
    uint64_t leaves = 0;
    for (int i = 0; i < count; ++i) {
        // The status is saved first because MakeMove overwrites the flags and the en-passant
        // square, its key update reads the saved pair, and RetractLastMove restores neither.
        PushStatus();
        MakeMove(&list[i]);
        // At depth 1 a legal move counts as 1 with no further call: the starting position gives 20
        // at depth 1 and 400 at depth 2.
        if (!KingInCheck(S)) leaves += depth > 1 ? Count<SideTraits<S>::Them>(depth - 1) : 1;
        RetractLastMove();
        PopStatus();
    }
    return leaves;
}

template <int S> int Legal(MOVE* list) {
    MOVE all[MOVE_LIST_SIZE];
    const int count = Generate<S>(all);
    int unused = -1;
    ExcludeIllegalMoves(S, all, count, &unused);
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (!IsExcluded(all[i])) list[n++] = all[i];
    return n;
}

} // namespace

uint64_t Perft(int depth) {
    if (depth <= 0) return 1;
    return side == WHITE ? Count<WHITE>(depth) : Count<BLACK>(depth);
}

int LegalMoves(MOVE* list) {
    return side == WHITE ? Legal<WHITE>(list) : Legal<BLACK>(list);
}
