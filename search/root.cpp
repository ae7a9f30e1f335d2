// The root driver: legal moves, book, single replies, threat, root ordering,
// iterative deepening with its reports, and the decisions to resign or claim a
// dead draw.
#include "search/root.h"

#include <memory>

#include "eval/eval.h"
#include "search/search.h"
#include "search/side_ops.h"
#include "search/tables_memory.h"
#include "search/threads.h"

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

// The phase of this thread's root search, back to idle however it ends.
struct PhaseOfSearch {
    explicit PhaseOfSearch(SearchPhase phase) { Phase = phase; }
    ~PhaseOfSearch() { Phase = SearchPhase::Idle; }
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

// A mate is final once the iteration's depth covers its length: a shallower
// search can still be handed a longer mate by the tables.
bool MateIsFinal(int score, int depth) {
    return MatePlies(score) > 0 && depth >= MatePlies(score);
}

// The root of one search as a thread sees it.
struct RootMoves {
    MOVE* list;
    int count;
    int stm;
    bool in_check;
    const MOVE* threat; // null when there is none
    int first_depth;
};

// One iteration: the thread's last best move first, then the whole window at
// depth d.
int SearchRootAt(const RootMoves& r, int d, LINE* line, int* best_index) {
    if (d > r.first_depth) FindAndUpdateInPlace(r.list, r.count, TheSearch.GlobalPV.moves[0], 0);
    *best_index = -1;
    const NodeSpec node{.depth = d,
                        .alpha = -MATE_SCORE,
                        .beta = MATE_SCORE,
                        .ply = 1,
                        .stm = r.stm,
                        .pv_node = true,
                        .allow_null = false,
                        .in_check = r.in_check,
                        .follow_pv = true,
                        .list = r.list,
                        .count = r.count,
                        .hint = r.threat};
    return NegaScout(node, line, best_index);
}

// Keeps a completed iteration's score and line as the thread's last.
void KeepIteration(int score, MOVE best, const LINE& line) {
    SearchState& S = TheSearch;
    S.ngmax = score;
    S.GlobalPV.moves[0] = best;
    for (int i = 0; i < line.length && i < 49; ++i) S.GlobalPV.moves[i + 1] = line.moves[i];
    S.GlobalPV.length = (line.length < 49 ? line.length : 49) + 1;
}

// Helper i searches its depths in runs of 1 + (i - 1) / 2 iterations and skips
// every other run, odd and even helpers taking opposite runs: the first helper
// searches every other depth, ahead of the main thread half the time, and more
// helpers spread over the depths to come.
bool HelperSkipsDepth(int index, int depth) {
    const int run = 1 + (index - 1) / 2;
    return (depth / run + index) % 2 == 0;
}

// The reply the table expects to the best move, when it is legal; no move
// otherwise. A line can stop at the best move where a table entry, perhaps from
// another thread, answered the node below the root.
MOVE ReplyFromTable(int stm, MOVE best) {
    MOVE reply{};
    Make(&best);
    int unused = 0;
    Check_TT_PV(Opp_T_T, MAX_PLY + 1, move_stack[mv_stack_p].hash_key, &unused, &reply);
    if (!IsNoMove(reply)) {
        MOVE replies[MOVE_LIST_SIZE];
        const int count = AllMoves(Other(stm), replies, -1);
        int unused_at = -1;
        ExcludeIllegalMoves(Other(stm), replies, count, &unused_at);
        if (!MoveIsValid(reply, replies, count)) reply = MOVE{};
    }
    TakeBack();
    return reply;
}

// Stops the helpers however the iterations end.
struct HelpersRunning {
    explicit HelpersRunning(const HelperStart& start) { StartHelpers(start); }
    ~HelpersRunning() { StopHelpers(); }
};

SearchResult BestMove(int stm, const SearchLimits& limits) {
    const int other = Other(stm);
    SearchState& S = TheSearch;
    S.limits = limits;
    S.reporter = installed_reporter;
    TheSignals.stop.store(false, std::memory_order_relaxed);
    S.TimeIsUp = 0;
    // Interfaces wait for the tables with isready or ping before a game; one that
    // does not loses at most the zeroing's time once, while its clock is full,
    // and the search keeps its whole allotment.
    WaitForTables();
    InitTime();
    const PhaseOfSearch phase(SearchPhase::Ordering);
    ResetSearchNodes();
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
    const MOVE single = root[legal_at];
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
    const int static_eval = StaticEval(&pieces);
    if (pieces == 0 && limits.may_end_game) return Ended(SearchEnd::DeadDraw);

    // A single reply needs no search.
    if (legal == 1 && !limits.search_single_reply) return Chosen(root[legal_at]);

    const int in_check = InCheck(stm);

    // The opponent's threat, as if it were to move now (for display).
    MOVE threat{};
    if (!in_check) {
        MOVE replies[MOVE_LIST_SIZE];
        const int reply_count = AllMoves(other, replies, -1);
        int unused = -1;
        const int reply_legal = ExcludeIllegalMoves(other, replies, reply_count, &unused);
        SortMoves(replies, reply_count);
        S.cut_short = false;
        if (reply_legal > 3 && PlayAndSortMoves(replies, reply_count, stm, 2, 1) != 0 &&
            !S.cut_short) {
            threat = replies[0];
            report.Threat(threat, other, SearchElapsed());
        }
    }

    // Root ordering by a two-ply light search after each move.
    // A light search cut short by a stop orders nothing: the generator's order
    // stands, and the static evaluation is the estimate.
    MOVE generated[MOVE_LIST_SIZE];
    std::copy(root, root + count, generated);
    S.cut_short = false;
    int initial = PlayAndSortMoves(root, count, other, 3, count);
    if (S.cut_short) {
        std::copy(generated, generated + count, root);
        initial = stm == BLACK ? -static_eval : static_eval;
    }
    const MOVE first_choice = legal == 1 ? single : root[0];
    report.Start(initial);
    S.TimeIsUp = 0;
    // The first node of the iterations looks at the clock.
    S.next_poll = 0;

    // The opponent played the reply we expected: start from our planned answer.
    if (!IsNoMove(PlayerMove) && SameMove(PlayerMove, S.GlobalPV.moves[1])) {
        FindAndUpdateInPlace(root, count, S.GlobalPV.moves[2], 0);
        report.PreviousPvFollowed();
    }

    int last_depth = MaxSearchDepth < MAX_PLY ? MaxSearchDepth : MAX_PLY;
    if (limits.depth > 0 && limits.depth < last_depth) last_depth = limits.depth;
    if (legal == 1 && last_depth > SINGLE_REPLY_DEPTH) last_depth = SINGLE_REPLY_DEPTH;
    const int first_depth = FIRST_DEPTH < last_depth ? FIRST_DEPTH : last_depth;
    const RootMoves moves{
        root, count, stm, in_check != 0, IsNoMove(threat) ? nullptr : &threat, first_depth};

    // The helpers start from here, on copies of the root.
    std::unique_ptr<HelperStart> start;
    std::unique_ptr<HelpersRunning> helpers;
    if (SearchThreads() > 1) {
        start = std::make_unique<HelperStart>();
        CopyPosition(&start->position);
        std::copy(root, root + count, start->root);
        start->count = count;
        start->stm = stm;
        start->in_check = in_check != 0;
        start->threat = threat;
        start->first_depth = first_depth;
        start->last_depth = last_depth;
        start->pv = S.GlobalPV;
        start->nodes = limits.nodes;
        helpers = std::make_unique<HelpersRunning>(*start);
    }

    // Iterative deepening.
    Phase = SearchPhase::Iterating;
    bool completed = false;
    LINE line;
    SearchResult result;
    for (int d = first_depth; d <= last_depth; ++d) {
        S.danger = 0;
        S.cut_short = false;
        int best_index = -1;
        const int s = SearchRootAt(moves, d, &line, &best_index);
        // The unfinished iteration is thrown away.
        if ((S.TimeIsUp && !S.danger) || MustStop()) break;
        if (best_index >= 0) {
            completed = true;
            KeepIteration(s, root[best_index], line);
            result.depth = d;
            report.Iteration(IterationReport{d, s, SearchElapsed(), SearchNodes(), best_index,
                                             d > first_depth && s - initial > MARK_GAIN,
                                             &S.GlobalPV});
        }
        if (MateIsFinal(S.ngmax, d)) break;
        if (MateWithin(S.ngmax, limits.mate)) break;
    }
    helpers.reset();

    // The clock stopped the first iteration: the best move of the light search,
    // and no resignation on a score this search did not reach.
    if (!completed) {
        SearchResult r = Chosen(first_choice);
        r.score = initial;
        return r;
    }
    if (S.ngmax < RESIGN_SCORE && limits.may_end_game) return Ended(SearchEnd::Resign);
    result.move = S.GlobalPV.moves[0];
    result.score = S.ngmax;
    result.ponder = S.GlobalPV.length > 1 ? S.GlobalPV.moves[1] : ReplyFromTable(stm, result.move);
    return result;
}

} // namespace

void HelperSearch(const HelperStart& start, int index) {
    TakePosition(start.position);
    SearchState& S = TheSearch;
    S.Starting_Mv = mv_stack_p;
    S.GlobalPV = start.pv;
    S.limits = SearchLimits{};
    S.limits.nodes = start.nodes;
    const PhaseOfSearch phase(SearchPhase::Iterating);
    MOVE root[MOVE_LIST_SIZE];
    std::copy(start.root, start.root + start.count, root);
    const RootMoves moves{root,
                          start.count,
                          start.stm,
                          start.in_check,
                          IsNoMove(start.threat) ? nullptr : &start.threat,
                          start.first_depth};
    LINE line;
    for (int d = start.first_depth; d <= start.last_depth; ++d) {
        if (HelperSkipsDepth(index, d)) continue;
        S.cut_short = false;
        int best_index = -1;
        const int s = SearchRootAt(moves, d, &line, &best_index);
        if (MustStop()) break;
        if (best_index >= 0) KeepIteration(s, root[best_index], line);
        if (MateIsFinal(S.ngmax, d)) break;
    }
}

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
