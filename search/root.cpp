// The root driver: legal moves, book, single replies, threat, root ordering,
// iterative deepening with its reports, and the decisions to resign or claim a
// dead draw.
#include "search/root.h"

#include "eval/eval.h"
#include "search/search.h"
#include "search/side_ops.h"

using namespace search_ops;

MOVE PlayerMove;
int MaxSearchDepth = MAX_PLY;

namespace {

constexpr int FIRST_DEPTH = 3;
// A final score below this resigns, where the limits let the driver end the game.
constexpr int RESIGN_SCORE = -950;
// A move scored this much above the initial light search is marked.
constexpr int MARK_GAIN = 50;

// The reporter that says nothing.
SearchReporter silent_reporter;
SearchReporter* installed_reporter = &silent_reporter;

// Excludes the legal moves that the limits do not name; a restriction that names
// no legal move is ignored. Returns the number of moves left and the position of
// the last one.
int RestrictToSearchMoves(const SearchLimits& limits, MOVE* list, int count, int legal,
                          int* legal_at) {
    if (limits.searchmove_count == 0) return legal;
    auto named = [&](MOVE m) {
        return MoveIsValid(m, limits.searchmoves, limits.searchmove_count) != 0;
    };
    int kept = 0, last = -1;
    for (int i = 0; i < count; ++i)
        if (list[i].prom != 0 && named(list[i])) {
            ++kept;
            last = i;
        }
    if (kept == 0) return legal;
    for (int i = 0; i < count; ++i)
        if (list[i].prom != 0 && !named(list[i])) {
            list[i].prom = 0;
            list[i].score = -126;
        }
    *legal_at = last;
    return kept;
}

// Keeps the overrun limit armed for the time of one root search, however it ends.
struct OverrunLimit {
    OverrunLimit() { ArmOverrunLimit(true); }
    ~OverrunLimit() { ArmOverrunLimit(false); }
};

SearchResult Ended(SearchEnd end) {
    SearchResult r;
    r.end = end;
    return r;
}

SearchResult Chosen(MOVE move) {
    SearchResult r;
    r.move = move;
    return r;
}

// The length in plies of the mate a score announces, for either side; 0 when the
// score is no mate.
int MatePlies(int score) {
    const int magnitude = score < 0 ? -score : score;
    return magnitude > MATE_THRESHOLD ? MATE_SCORE - magnitude : 0;
}

// Whether a mate score lies within the limits' mate-in-N.
bool MateWithin(int score, int moves) {
    return moves > 0 && score > MATE_THRESHOLD && MATE_SCORE - score <= 2 * moves - 1;
}

SearchResult BestMove(int stm, const SearchLimits& limits) {
    const int other = Other(stm);
    SearchState& S = TheSearch;
    S.limits = limits;
    S.reporter = installed_reporter;
    TheSignals.stop.store(false, std::memory_order_relaxed);
    S.TimeIsUp = 0;
    InitTime();
    const OverrunLimit overrun_limit;
    S.g_nodes = 0;
    S.Starting_Mv = mv_stack_p;
    SearchReporter& report = *S.reporter;

    // Legal moves.
    MOVE root[MOVE_LIST_SIZE];
    const int count = AllMoves(stm, root, -1);
    int legal_at = -1;
    int legal = ExcludeIllegalMoves(stm, root, count, &legal_at);

    // Mate or stalemate.
    if (legal == 0) return Ended(InCheck(stm) ? SearchEnd::Mated : SearchEnd::Stalemate);
    legal = RestrictToSearchMoves(limits, root, count, legal, &legal_at);
    if (legal > 1) SortMoves(root, count);

    // Book.
    int choice = -1;
    if (limits.book && limits.book(&choice, root, count, stm)) {
        SearchResult r = Chosen(root[choice]);
        r.from_book = true;
        return r;
    }

    // Dead draw by material.
    int pieces = 0;
    StaticEval(&pieces);
    if (pieces == 0 && limits.may_end_game) return Ended(SearchEnd::DeadDraw);

    // A single reply needs no search.
    if (legal == 1) return Chosen(root[legal_at]);

    const int in_check = InCheck(stm);

    // The opponent's threat, as if it were to move now (for display).
    MOVE threat{};
    if (!in_check) {
        MOVE replies[MOVE_LIST_SIZE];
        const int reply_count = AllMoves(other, replies, -1);
        int unused = -1;
        const int reply_legal = ExcludeIllegalMoves(other, replies, reply_count, &unused);
        SortMoves(replies, reply_count);
        if (reply_legal > 3 && PlayAndSortMoves(replies, reply_count, stm, 2, 1) != 0) {
            threat = replies[0];
            report.Threat(threat, other, SearchElapsed());
        }
    }

    // Root ordering by a two-ply light search after each move.
    const int initial = PlayAndSortMoves(root, count, other, 3, count);
    const MOVE first_choice = root[0];
    report.Start(initial);
    S.TimeIsUp = 0;

    // The opponent played the reply we expected: start from our planned answer.
    if (!IsNoMove(PlayerMove) && SameMove(PlayerMove, S.GlobalPV.moves[1])) {
        FindAndUpdateInPlace(root, count, S.GlobalPV.moves[2], 0);
        report.PreviousPvFollowed();
    }

    // Iterative deepening.
    bool completed = false;
    LINE line;
    int last_depth = MaxSearchDepth < MAX_PLY ? MaxSearchDepth : MAX_PLY;
    if (limits.depth > 0 && limits.depth < last_depth) last_depth = limits.depth;
    const int first_depth = FIRST_DEPTH < last_depth ? FIRST_DEPTH : last_depth;
    SearchResult result;
    for (int d = first_depth; d <= last_depth; ++d) {
        S.danger = 0;
        if (d > first_depth) FindAndUpdateInPlace(root, count, S.GlobalPV.moves[0], 0);
        int best_index = -1;
        const NodeSpec node{d,    -MATE_SCORE, MATE_SCORE, 1,
                            stm,  true,        false,      in_check != 0,
                            true, root,        count,      IsNoMove(threat) ? nullptr : &threat};
        const int s = NegaScout(node, &line, &best_index);
        // The unfinished iteration is thrown away.
        if ((S.TimeIsUp && !S.danger) || MustStop()) break;
        if (best_index >= 0) {
            completed = true;
            S.ngmax = s;
            S.GlobalPV.moves[0] = root[best_index];
            for (int i = 0; i < line.length && i < 49; ++i) S.GlobalPV.moves[i + 1] = line.moves[i];
            S.GlobalPV.length = (line.length < 49 ? line.length : 49) + 1;
            result.depth = d;
            report.Iteration(IterationReport{d, s, SearchElapsed(), S.g_nodes, best_index,
                                             d > first_depth && s - initial > MARK_GAIN,
                                             &S.GlobalPV});
        }
        // A mate is final once the iteration's depth covers its length: a shallower
        // search can still be handed a longer mate by the tables.
        if (MatePlies(S.ngmax) > 0 && d >= MatePlies(S.ngmax)) break;
        if (MateWithin(S.ngmax, limits.mate)) break;
    }

    // The clock stopped the first iteration: the best move of the light search,
    // and no resignation on a score this search did not reach.
    if (!completed) return Chosen(first_choice);
    if (S.ngmax < RESIGN_SCORE && limits.may_end_game) return Ended(SearchEnd::Resign);
    result.move = S.GlobalPV.moves[0];
    result.score = S.ngmax;
    if (S.GlobalPV.length > 1) result.ponder = S.GlobalPV.moves[1];
    return result;
}

} // namespace

void ClearSearchMemory() {
    TheSearch.GlobalPV = LINE{};
    TheSearch.ngmax = -MATE_SCORE;
    PlayerMove = MOVE{};
}

void SetSearchReporter(SearchReporter* reporter) {
    installed_reporter = reporter ? reporter : &silent_reporter;
}

SearchResult GetWhiteBestMove(const SearchLimits& limits) {
    return BestMove(WHITE, limits);
}
SearchResult GetBlackBestMove(const SearchLimits& limits) {
    return BestMove(BLACK, limits);
}
SearchResult GetBestMove(int stm, const SearchLimits& limits) {
    return stm == WHITE ? GetWhiteBestMove(limits) : GetBlackBestMove(limits);
}

int FindAndUpdateInPlace(MOVE* list, int count, MOVE move, int pos) {
    if (IsNoMove(move)) return 0;
    auto same = [&](int i) { return list[i].from == move.from && list[i].to == move.to; };
    if (same(pos)) return 1;
    for (int i = 0; i < count; ++i) {
        if (i != pos && same(i)) {
            std::swap(list[i], list[pos]);
            return 1;
        }
    }
    return 0;
}

int MoveIsValid(MOVE move, const MOVE* list, int count) {
    if (IsNoMove(move)) return 0;
    for (int i = 0; i < count; ++i)
        if (SameMove(move, list[i])) return 1;
    return 0;
}
