// The legal-move filter over a pseudo-legal list.
#include "movegen/movegen.h"
#include "position/position.h"

namespace {
// Excluded moves sort last.
constexpr int EXCLUDED_SCORE = -126;
} // namespace

// Excluded entries keep their place, so a walk must cover all count entries, not just the returned
// number.
int ExcludeIllegalMoves(int s, MOVE* list, int count, int* legal_at) {
    int legal = 0;
    for (int i = 0; i < count; ++i) {
        PushStatus();
        MakeMove(&list[i]);
        // Asked while the move stands on the board; this also tests a castling king's destination.
        const bool illegal = KingInCheck(s) != 0;
        RetractLastMove();
        PopStatus();
        if (illegal) {
            list[i].prom = 0;
            list[i].score = EXCLUDED_SCORE;
        } else {
            ++legal;
            *legal_at = i;
        }
    }
    return legal;
}

bool FiftyMoveRuleDraws(int to_move, int clock) {
    if (clock < 100) return false;
    if (!KingInCheck(to_move)) return true;
    MOVE list[MOVE_LIST_SIZE];
    int unused = -1;
    // GenerateMoves fills the list before the filter runs. No legal move here means mate, so the
    // result is false.
    return ExcludeIllegalMoves(to_move, list, GenerateMoves(to_move, list, -1), &unused) > 0;
}
