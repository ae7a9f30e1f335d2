// The root driver: legal moves, book, single replies, threat, root ordering and
// iterative deepening with its reports, on the main thread and its helpers.
#include "search/root.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "eval/eval.h"
#include "search/endgame_tables.h"
#include "search/level.h"
#include "search/search.h"
#include "search/side_ops.h"
#include "search/tables_memory.h"
#include "search/threads.h"

using namespace search_ops;

namespace {

constexpr int FIRST_DEPTH = 3;
// A move scored this much above the initial light search is marked.
constexpr int MARK_GAIN = 50;
// An aspiration window that grows past this is opened to the whole range.
constexpr int ASPIRATION_LIMIT = 500;
// A score this much below the last iteration's gives the time manager more time.
constexpr int SCORE_DROP = 30;
// A level that waits to take its time looks at the input this often.
constexpr int LEVEL_WAIT_STEP_MS = 5;

// The reporter that says nothing.
SearchReporter silent_reporter;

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

// A mate is final once the iteration's depth covers its length (a shallower
// search can still be handed a longer mate by the tables), times the style's
// factor: a search that prunes and reduces can miss a shorter mate at that depth.
bool MateIsFinal(int score, int depth) {
    return MatePlies(score) > 0 &&
           depth >= MatePlies(score) * TheSearch.limits.style.mate_final_factor;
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

// The root searched to depth d in the window alpha..beta.
int SearchRootAt(const RootMoves& r, int d, int alpha, int beta, LINE* line, int* best_index) {
    *best_index = -1;
    const NodeSpec node{.depth = d,
                        .alpha = alpha,
                        .beta = beta,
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

// The root to depth d: the whole window, or with aspiration a window around last
// (the line's score at the depth before, -MATE_SCORE for none), widened on the
// side that failed until the score falls inside it. A move that fails high leads
// the re-search.
int SearchAroundScore(const RootMoves& r, int d, int last, LINE* line, int* best_index) {
    const SearchStyle& style = TheSearch.limits.style;
    if (style.aspiration_window == 0 || d < style.aspiration_min_depth ||
        std::abs(last) >= MATE_THRESHOLD)
        return SearchRootAt(r, d, -MATE_SCORE, MATE_SCORE, line, best_index);
    int delta = style.aspiration_window;
    int alpha = last - delta, beta = last + delta;
    for (;;) {
        const int score = SearchRootAt(r, d, alpha, beta, line, best_index);
        if (SearchCutShort() || (score > alpha && score < beta)) return score;
        delta += delta;
        if (score <= alpha) {
            alpha = delta > ASPIRATION_LIMIT ? -MATE_SCORE : std::max(score - delta, -MATE_SCORE);
        } else {
            beta = delta > ASPIRATION_LIMIT ? MATE_SCORE : std::min(score + delta, MATE_SCORE);
            if (*best_index > 0) std::swap(r.list[0], r.list[*best_index]);
        }
    }
}

// One iteration: the thread's last best move first, around its last score.
int SearchIteration(const RootMoves& r, int d, LINE* line, int* best_index) {
    if (d > r.first_depth) FindAndUpdateInPlace(r.list, r.count, TheSearch.GlobalPV.moves[0], 0);
    return SearchAroundScore(r, d, TheSearch.ngmax, line, best_index);
}

// The time manager's view of the iterations so far.
struct Stability {
    MOVE best{};
    int score = 0;
    int instability = 0; // 4 for each change of the best move, halved each iteration
};

// Whether a timed search ends after a completed iteration, the next one being
// unlikely to finish in what remains of the allotment: past soft_time_percent
// of it, longer while the best move changes or after the score dropped.
bool SoftTimeIsUp(Stability& st, const RootMoves& moves, int d, MOVE best, int score,
                  uint64_t iteration_nodes) {
    const SearchState& S = TheSearch;
    const bool later = d > moves.first_depth;
    st.instability = st.instability / 2 + (later && !SameMove(best, st.best) ? 4 : 0);
    const bool dropped = later && score < st.score - SCORE_DROP;
    st.best = best;
    st.score = score;
    if (S.limits.style.soft_time_percent == 0 || !S.timed || S.limits.movetime_ms > 0) return false;
    // The share of the iteration's nodes the best move took, in percent.
    const int share =
        iteration_nodes > 0
            ? static_cast<int>(std::min<uint64_t>(S.best_move_nodes * 100 / iteration_nodes, 100))
            : 50;
    return ClockElapsed() >=
           SoftTimeMs(S.limits.style, S.limits.allotment_ms, st.instability, dropped, share);
}

// The line that starts with move and goes on with rest, as long as a LINE holds.
void JoinLine(MOVE move, const LINE& rest, LINE* whole) {
    whole->moves[0] = move;
    for (int i = 0; i < rest.length && i < 49; ++i) whole->moves[i + 1] = rest.moves[i];
    whole->length = (rest.length < 49 ? rest.length : 49) + 1;
}

// Keeps a completed iteration's score and line as the thread's last.
void KeepIteration(int score, MOVE best, const LINE& line) {
    TheSearch.ngmax = score;
    JoinLine(best, line, &TheSearch.GlobalPV);
}

// One line of an iteration that reports several: its score and its moves.
struct PvLine {
    int score = -MATE_SCORE;
    LINE pv{};
};

// The lines each iteration reports when more than one is asked for: this
// iteration's, and the last one's, which start the search of each line.
struct MultiPv {
    int wanted = 1; // at most the root's legal moves
    std::vector<PvLine> now, before;
    int found = 0, found_before = 0;
};

// Lines 2 .. wanted of depth d, in turn: each the best of the root moves the
// lines before it left, tried first with the best of those lines at the depth
// before, around its score. The root list is left as the first line left it.
// Stops at a line the clock or a stop cuts short.
void SearchFurtherLines(const RootMoves& r, int d, MultiPv& m) {
    SearchState& S = TheSearch;
    MOVE first_line_order[MOVE_LIST_SIZE];
    std::copy(r.list, r.list + r.count, first_line_order);
    auto found_now = [&](MOVE move) {
        for (int k = 0; k < m.found; ++k)
            if (SameMove(m.now[k].pv.moves[0], move)) return true;
        return false;
    };
    LINE line;
    while (m.found < m.wanted) {
        for (int i = 0; i < r.count; ++i)
            if (SameMove(r.list[i], m.now[m.found - 1].pv.moves[0])) r.list[i].prom = 0;
        int last = -MATE_SCORE;
        for (int k = 0; k < m.found_before; ++k) {
            const MOVE move = m.before[k].pv.moves[0];
            if (found_now(move)) continue;
            FindAndUpdateInPlace(r.list, r.count, move, 0);
            last = m.before[k].score;
            break;
        }
        int best_index = -1;
        const int score = SearchAroundScore(r, d, last, &line, &best_index);
        if (S.TimeIsUp || MustStop() || best_index < 0) break;
        m.now[m.found].score = score;
        JoinLine(r.list[best_index], line, &m.now[m.found].pv);
        ++m.found;
    }
    std::copy(first_line_order, first_line_order + r.count, r.list);
}

// The lines found become the depth's. A depth cut short before its last line
// keeps after them those of the depth before that it did not reach, for the next
// depth to start from and for a level to choose among.
void KeepLines(MultiPv& m) {
    for (int k = 0; k < m.found_before && m.found < m.wanted; ++k) {
        const MOVE move = m.before[k].pv.moves[0];
        bool reached = false;
        for (int j = 0; j < m.found && !reached; ++j)
            reached = SameMove(m.now[j].pv.moves[0], move);
        if (!reached) m.now[m.found++] = m.before[k];
    }
    std::swap(m.now, m.before);
    m.found_before = m.found;
}

// The root's legal moves left to search: those the root driver has not excluded.
int RootMovesLeft(const RootMoves& r) {
    int n = 0;
    for (int i = 0; i < r.count; ++i) n += r.list[i].prom != 0;
    return n;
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
    explicit HelpersRunning(const HelperStart& start, int threads) { StartHelpers(start, threads); }
    ~HelpersRunning() { StopHelpers(); }
};

// 1. Start: the limits and the reporter in force, the clock started, the
// counters at zero.
void StartSearch(const SearchLimits& limits) {
    SearchState& S = TheSearch;
    S.limits = limits;
    ActiveWeights = limits.style.weights;
    S.reporter = limits.reporter ? limits.reporter : &silent_reporter;
    TheSignals.stop.store(false, std::memory_order_relaxed);
    S.TimeIsUp = 0;
    // Interfaces wait for the tables with isready or ping before a game; one that
    // does not loses at most the zeroing's time once, while its clock is full,
    // and the search keeps its whole allotment.
    WaitForTables();
    NewTableSearch();
    InitTime();
    ResetSearchNodes();
    S.Starting_Mv = mv_stack_p;
}

// The root of the main thread as the steps before the iterations leave it.
struct Root {
    int stm = WHITE;
    MOVE moves[MOVE_LIST_SIZE];
    int count = 0;
    int legal = 0;
    int legal_at = -1; // the last legal move
    bool in_check = false;
    MOVE threat{};
    int static_eval = 0; // from White's view
};

// 2. Legal moves, held to those the limits name, sorted.
void GenerateRoot(Root& r, const SearchLimits& limits) {
    r.count = AllMoves(r.stm, r.moves, -1);
    r.legal = ExcludeIllegalMoves(r.stm, r.moves, r.count, &r.legal_at);
    if (r.legal == 0) return;
    r.legal = RestrictToSearchMoves(limits, r.moves, r.count, r.legal, &r.legal_at);
    if (r.legal > 1) SortMoves(r.moves, r.count);
}

// 5. The opponent's threat, as if it were to move now: what a light search finds
// for it, reported for display.
void FindThreat(Root& r) {
    if (r.in_check) return;
    const int other = Other(r.stm);
    MOVE replies[MOVE_LIST_SIZE];
    const int reply_count = AllMoves(other, replies, -1);
    int unused = -1;
    const int reply_legal = ExcludeIllegalMoves(other, replies, reply_count, &unused);
    SortMoves(replies, reply_count);
    TheSearch.cut_short = false;
    if (reply_legal > 3 && PlayAndSortMoves(replies, reply_count, r.stm, 2, 1) != 0 &&
        !TheSearch.cut_short) {
        r.threat = replies[0];
        TheSearch.reporter->Threat(r.threat, other, SearchElapsed());
    }
}

// 6. Root ordering by a two-ply light search after each move; returns its
// estimate. A light search cut short by a stop orders nothing: the generator's
// order stands, and the static evaluation is the estimate.
int OrderRoot(Root& r) {
    MOVE generated[MOVE_LIST_SIZE];
    std::copy(r.moves, r.moves + r.count, generated);
    TheSearch.cut_short = false;
    const int initial = PlayAndSortMoves(r.moves, r.count, Other(r.stm), 3, r.count);
    if (!TheSearch.cut_short) return initial;
    std::copy(generated, generated + r.count, r.moves);
    return r.stm == BLACK ? -r.static_eval : r.static_eval;
}

// The deepest iteration of this search.
int LastDepth(const SearchLimits& limits, int legal) {
    int last_depth = MAX_PLY;
    if (limits.depth > 0 && limits.depth < last_depth) last_depth = limits.depth;
    if (legal == 1 && last_depth > SINGLE_REPLY_DEPTH) last_depth = SINGLE_REPLY_DEPTH;
    return last_depth;
}

// 8. The helpers start from here, on copies of the root; null with one thread.
std::unique_ptr<HelpersRunning> StartHelpersAt(const Root& r, const RootMoves& moves,
                                               int last_depth,
                                               std::unique_ptr<HelperStart>* start) {
    const SearchLimits& limits = TheSearch.limits;
    if (limits.threads <= 1) return nullptr;
    *start = std::make_unique<HelperStart>();
    HelperStart& h = **start;
    CopyPosition(&h.position);
    std::copy(r.moves, r.moves + r.count, h.root);
    h.count = r.count;
    h.stm = r.stm;
    h.in_check = r.in_check;
    h.threat = r.threat;
    h.first_depth = moves.first_depth;
    h.last_depth = last_depth;
    h.pv = TheSearch.GlobalPV;
    h.nodes = limits.nodes;
    h.style = limits.style;
    return std::make_unique<HelpersRunning>(h, limits.threads);
}

// 9. Iterative deepening, each completed iteration kept and reported; an
// unfinished one is thrown away. Returns the last depth completed, 0 for none.
int Iterate(const RootMoves& moves, int last_depth, int initial, MultiPv& multi) {
    SearchState& S = TheSearch;
    Phase = SearchPhase::Iterating;
    int completed = 0;
    LINE line;
    Stability stability;
    multi.wanted = std::min(S.limits.multipv, RootMovesLeft(moves));
    if (multi.wanted > 1) multi.now.resize(multi.wanted), multi.before.resize(multi.wanted);
    for (int d = moves.first_depth; d <= last_depth; ++d) {
        S.danger = 0;
        S.cut_short = false;
        int best_index = -1;
        const uint64_t nodes_before = S.g_nodes;
        const int s = SearchIteration(moves, d, &line, &best_index);
        const uint64_t iteration_nodes = S.g_nodes - nodes_before;
        if ((S.TimeIsUp && !S.danger) || MustStop()) break;
        if (best_index >= 0) {
            completed = d;
            const auto marked = [&](int score) {
                return d > moves.first_depth && score - initial > MARK_GAIN;
            };
            if (multi.wanted == 1) {
                KeepIteration(s, moves.list[best_index], line);
                S.reporter->Iteration(
                    IterationReport{d, s, SearchElapsed(), SearchNodes(), marked(s), &S.GlobalPV});
            } else {
                // The lines are reported best first, and the best is kept: a later
                // line can outscore the first when the tables taught it more.
                multi.now[0].score = s;
                JoinLine(moves.list[best_index], line, &multi.now[0].pv);
                multi.found = 1;
                SearchFurtherLines(moves, d, multi);
                std::stable_sort(
                    multi.now.begin(), multi.now.begin() + multi.found,
                    [](const PvLine& a, const PvLine& b) { return a.score > b.score; });
                S.ngmax = multi.now[0].score;
                S.GlobalPV = multi.now[0].pv;
                const int elapsed = SearchElapsed();
                const uint64_t nodes = SearchNodes();
                for (int k = 0; k < multi.found; ++k) {
                    const PvLine& l = multi.now[k];
                    S.reporter->Iteration(
                        IterationReport{d, l.score, elapsed, nodes, marked(l.score), &l.pv, k + 1});
                }
                KeepLines(multi);
                if (S.TimeIsUp || MustStop()) break;
            }
        }
        if (MateIsFinal(S.ngmax, d)) break;
        if (MateWithin(S.ngmax, S.limits.mate)) break;
        if (best_index >= 0 &&
            SoftTimeIsUp(stability, moves, d, S.GlobalPV.moves[0], S.ngmax, iteration_nodes))
            break;
    }
    return completed;
}

// A level's limits: its lines, and one thread, so that a seed gives the same
// game. A level at full strength is no level.
SearchLimits AtLevel(const SearchLimits& asked) {
    if (asked.level_elo <= 0) return asked;
    SearchLimits limits = asked;
    if (PlanForElo(asked.level_elo).full_strength) {
        limits.level_elo = 0;
        return limits;
    }
    limits.multipv = std::max(limits.multipv, PlanForElo(asked.level_elo).lines);
    limits.threads = 1;
    return limits;
}

// 8b. A level's node budget counts from the iterations on (the limits' own node
// limit stands when it comes first): the root's ordering, whatever it costs,
// leaves even the lowest level its lines to choose from.
void StartLevelsBudget() {
    SearchLimits& limits = TheSearch.limits;
    const uint64_t budget = SearchNodes() + PlanForElo(limits.level_elo).nodes;
    if (limits.nodes == 0 || budget < limits.nodes) limits.nodes = budget;
}

// 10b. A level plays one of the last iteration's lines, chosen with its error;
// the seed and the position make the choice, or the clock without a seed.
void ChooseAtLevel(const MultiPv& multi, int stm, SearchResult* result) {
    const SearchState& S = TheSearch;
    if (multi.found_before < 2) return;
    int scores[MAX_MULTIPV];
    for (int k = 0; k < multi.found_before; ++k) scores[k] = multi.before[k].score;
    uint64_t state =
        S.limits.level_seed != 0 ? S.limits.level_seed : static_cast<uint64_t>(GetMillisecs());
    state ^= move_stack[mv_stack_p].hash_key;
    const LevelPlan plan = PlanForElo(S.limits.level_elo);
    const PvLine& line = multi.before[ChooseLine(scores, multi.found_before, plan, &state)];
    result->move = line.pv.moves[0];
    result->score = line.score;
    result->ponder = line.pv.length > 1 ? line.pv.moves[1] : ReplyFromTable(stm, result->move);
}

// 10c. A level takes a share of its allotment, as a person would, however soon
// its node budget ran out. The budget ends a search with a stop request, which
// the wait clears; input that arrives meanwhile (a stop, move now) ends it.
void TakeALevelsTime() {
    const SearchState& S = TheSearch;
    if (!S.timed) return;
    const long long least = static_cast<long long>(S.limits.allotment_ms) *
                            PlanForElo(S.limits.level_elo).think_percent / 100;
    TheSignals.stop.store(false, std::memory_order_relaxed);
    while (!MustStop() && ClockElapsed() < least) {
        std::this_thread::sleep_for(std::chrono::milliseconds(LEVEL_WAIT_STEP_MS));
        PollInput();
    }
}

// The search, in ten steps: 1. start, 2. legal moves (none: mate or stalemate),
// 3. book, 4. a single reply, 5. the threat, 6. root ordering, 7. the previous
// line, 8. helpers, 9. iterations, 10. the result (at a level, its choice).
SearchResult BestMove(int stm, const SearchLimits& asked) {
    SearchState& S = TheSearch;
    const SearchLimits limits = AtLevel(asked);
    StartSearch(limits); // 1
    if (limits.style.quiet_history) AgeQuietHistory();
    S.root_stm = stm;
    const PhaseOfSearch phase(SearchPhase::Ordering);

    Root r; // 2
    r.stm = stm;
    GenerateRoot(r, limits);
    if (r.legal == 0) return Ended(InCheck(stm) ? SearchEnd::Mated : SearchEnd::Stalemate);
    const MOVE single = r.moves[r.legal_at];

    int choice = -1; // 3
    if (limits.book && limits.book(&choice, r.moves, r.count, stm)) {
        SearchResult result = Chosen(r.moves[choice]);
        result.from_book = true;
        return result;
    }
    SearchResult by_tables; // 3b: the endgame tables, when they know the position
    if (MoveFromEndgameTables(stm, r.moves, r.count, &by_tables)) return by_tables;

    int pieces = 0; // 4: the evaluation also stands in when the ordering is cut short
    r.static_eval = StaticEval(&pieces);
    if (r.legal == 1 && !limits.search_single_reply) return Chosen(single);

    r.in_check = InCheck(stm) != 0; // 5, 6
    FindThreat(r);
    const int initial = OrderRoot(r);
    const MOVE first_choice = r.legal == 1 ? single : r.moves[0];
    S.reporter->Start(initial);
    S.TimeIsUp = 0;
    S.next_poll = 0; // the first node of the iterations looks at the clock

    // 7. The opponent played the reply we expected: start from our planned answer.
    if (!IsNoMove(limits.opponent_move) && SameMove(limits.opponent_move, S.GlobalPV.moves[1])) {
        FindAndUpdateInPlace(r.moves, r.count, S.GlobalPV.moves[2], 0);
        S.reporter->PreviousPvFollowed();
    }

    const int last_depth = LastDepth(limits, r.legal); // 8, 9
    const RootMoves moves{r.moves,
                          r.count,
                          stm,
                          r.in_check,
                          IsNoMove(r.threat) ? nullptr : &r.threat,
                          FIRST_DEPTH < last_depth ? FIRST_DEPTH : last_depth};
    if (limits.level_elo > 0) StartLevelsBudget();
    std::unique_ptr<HelperStart> start;
    std::unique_ptr<HelpersRunning> helpers = StartHelpersAt(r, moves, last_depth, &start);
    MultiPv multi;
    const int completed = Iterate(moves, last_depth, initial, multi);
    helpers.reset();
    if (limits.level_elo > 0) TakeALevelsTime();

    // 10. The clock stopped the first iteration: the best move of the light search.
    if (completed == 0) {
        SearchResult result = Chosen(first_choice);
        result.score = initial;
        return result;
    }
    SearchResult result = Chosen(S.GlobalPV.moves[0]);
    result.depth = completed;
    result.score = S.ngmax;
    result.ponder = S.GlobalPV.length > 1 ? S.GlobalPV.moves[1] : ReplyFromTable(stm, result.move);
    if (limits.level_elo > 0) ChooseAtLevel(multi, stm, &result);
    return result;
}

} // namespace

void HelperSearch(const HelperStart& start, int index) {
    TakePosition(start.position);
    SearchState& S = TheSearch;
    S.Starting_Mv = mv_stack_p;
    S.root_stm = start.stm;
    S.GlobalPV = start.pv;
    S.limits = SearchLimits{};
    S.limits.nodes = start.nodes;
    S.limits.style = start.style;
    ActiveWeights = start.style.weights;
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
        const int s = SearchIteration(moves, d, &line, &best_index);
        if (MustStop()) break;
        if (best_index >= 0) KeepIteration(s, root[best_index], line);
        if (MateIsFinal(S.ngmax, d)) break;
    }
}

void ClearSearchMemory() {
    TheSearch.GlobalPV = LINE{};
    TheSearch.ngmax = -MATE_SCORE;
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
