// Perft: pseudo-legal generation, make, the mover's check test, take back. A side
// in check generates evasions from its check list, as the search does.
#include "movegen/perft.h"

#include "common/side.h"
#include "movegen/movegen.h"
#include "position/position.h"

namespace {

template <int S> struct Ops;
template <> struct Ops<WHITE> {
    static int InCheck() { return WhiteKingInCheck(); }
    static int Info(MOVE* checks, int* checkers) { return WhiteKingInCheckInfo(checks, checkers); }
    static int All(MOVE* list) { return FindAllWhiteMoves(list, -1); }
    static int Evade(MOVE* list, const MOVE* checks, int n, int checkers) {
        return FindAllWhiteEvasions(list, checks, n, checkers);
    }
};
template <> struct Ops<BLACK> {
    static int InCheck() { return BlackKingInCheck(); }
    static int Info(MOVE* checks, int* checkers) { return BlackKingInCheckInfo(checks, checkers); }
    static int All(MOVE* list) { return FindAllBlackMoves(list, -1); }
    static int Evade(MOVE* list, const MOVE* checks, int n, int checkers) {
        return FindAllBlackEvasions(list, checks, n, checkers);
    }
};

template <int S> int Generate(MOVE* list) {
    MOVE checks[CHECK_LIST_SIZE];
    int checkers = 0;
    const int n = Ops<S>::Info(checks, &checkers);
    return n ? Ops<S>::Evade(list, checks, n, checkers) : Ops<S>::All(list);
}

template <int S> uint64_t Count(int depth) {
    MOVE list[MOVE_LIST_SIZE];
    const int count = Generate<S>(list);
    uint64_t leaves = 0;
    for (int i = 0; i < count; ++i) {
        PushStatus();
        MakeMove(&list[i]);
        if (!Ops<S>::InCheck()) leaves += depth > 1 ? Count<SideTraits<S>::Them>(depth - 1) : 1;
        RetractLastMove();
        PopStatus();
    }
    return leaves;
}

template <int S> int Legal(MOVE* list) {
    MOVE all[MOVE_LIST_SIZE];
    const int count = Generate<S>(all);
    int n = 0;
    for (int i = 0; i < count; ++i) {
        PushStatus();
        MakeMove(&all[i]);
        if (!Ops<S>::InCheck()) list[n++] = all[i];
        RetractLastMove();
        PopStatus();
    }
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
