// The main search, its clock, the transposition tables and the light searches.
#pragma once

#include <atomic>
#include <cstdint>

#include "common/clock.h"
#include "position/state.h"
#include "search/limits.h"
#include "search/state.h"

// The state of one search thread: its limits and clock, its counters and its
// principal variation. The root driver fills it at the start of each search; the
// front ends read the result of the thread they run on.
struct SearchState {
    // Limits.
    SearchLimits limits;
    SearchReporter* reporter = nullptr;
    // Clock: the millisecond readings at the start and at the stop time.
    int start_time = 0;
    int stop_time = 0;
    int hard_stop_time = 0; // no danger extension goes past it
    int clock_start = 0;    // when the clock started: the search's start or the ponder hit
    bool timed = false;     // the clock limits this search
    int TimeIsUp = 0;       // the time is up; the danger extension may go on
    // Counters.
    uint64_t g_nodes = 0;
    uint64_t next_poll = 0; // the node count at which the search next polls
    int Starting_Mv = 0;    // the stack pointer at the root
    int root_stm = WHITE;   // the side to move at the root, whose table is T_T
    // Principal variation.
    int danger = 0;          // the previous best move fails at the root
    bool cut_short = false;  // a node of this iteration returned early: time or a stop
    int ngmax = -MATE_SCORE; // the score of the last completed iteration
    LINE GlobalPV{};
    // The nodes the root's best move of the running iteration took.
    uint64_t best_move_nodes = 0;
    // A helper thread shows its node count here to the main thread; null on the
    // main thread.
    std::atomic<uint64_t>* published_nodes = nullptr;
};
extern constinit thread_local SearchState TheSearch;

// What the threads of a search share: the request that ends it and the input
// reader's flag. Any thread may set them.
struct SearchSignals {
    std::atomic<bool> stop{false};          // stop now, whatever the danger extension says
    std::atomic<bool> input_waiting{false}; // the input reader has a line for us
};
extern SearchSignals TheSignals;

// clock.cpp: the clock and the other limits of the running search.
// Starts the clock of a search under its limits.
void InitTime();
// Whether the time of the search is up.
int CheckTime();
// The clock check of the search nodes: the time, the node limit and the input.
// Sets TimeIsUp when the time is up.
void PollSearch();
// The search polls once every this many nodes: about half a millisecond, where
// reading the clock at every move cost a twentieth of the time.
constexpr uint64_t POLL_INTERVAL_NODES = 1024;
// Polls when POLL_INTERVAL_NODES nodes have passed since the last poll.
inline void PollSearchSometimes() {
    if (TheSearch.g_nodes >= TheSearch.next_poll) PollSearch();
}
// Hands the reporter the input that has arrived, if any: outside the nodes, while
// a search waits.
void PollInput();
// A hard stop: the search ends at its next clock check with its best move so far.
void RequestStop();
// Whether the search must end now, whatever the danger extension says.
inline bool MustStop() {
    return TheSignals.stop.load(std::memory_order_relaxed);
}
// The ponder search becomes the timed search; its clock starts now.
void PonderHit();
// The same, with the time of these limits (allotment, hard limit, fixed time): for
// a front end that learns its clock only with the opponent's move.
void PonderHit(const SearchLimits& timed);
// Milliseconds since the search started.
int SearchElapsed();
// Milliseconds since the clock started: since the ponder hit for a ponder search.
int ClockElapsed();

// Where this thread's root search stands. Quiescence looks at the clock and the
// stop request only while one runs, since a board crowded with queens can make
// its capture sequences run for hours.
enum class SearchPhase : uint8_t {
    Idle,      // no root search: quiescence runs to its end
    Ordering,  // the light searches before the iterations: only a stop ends them
    Iterating, // the iterations: the time without danger ends them too
};
extern constinit thread_local SearchPhase Phase;
// Whether the iteration under way must end now: it is then thrown away, and no
// node stores what it found on the way out.
inline bool SearchCutShort() {
    return MustStop() || (TheSearch.TimeIsUp && !TheSearch.danger);
}

// A static evaluation (White's view) as the search takes it: from the side to
// move's view, with the style's tempo for having the move.
inline int SideToMoveEval(int white_view, int stm) {
    return (stm == BLACK ? -white_view : white_view) + TheSearch.limits.style.tempo;
}

// tt.cpp
// The data a slot holds, whatever its key.
tt_data TTEntry(const tt_st& slot);
// A new search begins: the aged buckets' entries of the ones before grow old.
void NewTableSearch();
// How full the tables are, in thousandths, from a sample of their slots.
int TablesPermill();
// Starts loading the bucket of a position that is about to be probed.
void Prefetch_TT(const tt_st* table, uint64_t position_key);
int Check_TT_PV(const tt_st* table, int depth, uint64_t position_key, int* value_out,
                MOVE* move_out);
int Check_TT(const tt_st* table, int alpha, int beta, int depth, uint64_t position_key,
             int* value_out, MOVE* move_out);
void Update_TT(tt_st* table, int depth, int value, int bound, uint64_t position_key, MOVE move);
// The first entry of the position: its bound, depth and score; false when none.
bool Entry_TT(const tt_st* table, uint64_t position_key, int* bound, int* depth, int* value);

// quiescence.cpp
int Quiescence(int alpha, int beta, int stm);
int Negalight(int depth, int alpha, int beta, int stm);
int PlayAndSortMoves(MOVE* list, int count, int stm, int depth, int k);

// negascout.cpp
int FutilityPruning(int depth, int eval, int threshold);
int ReverseFutilityPruning(int depth, int eval, int beta);
// What one node of the main search is asked to do.
struct NodeSpec {
    int depth;
    int alpha;
    int beta;
    int ply;              // 1 at the root
    int stm;              // the side to move
    bool pv_node = false; // a node searched with the full window
    bool allow_null = false;
    bool in_check = false;  // the side to move is in check
    bool follow_pv = false; // every move to here follows the last iteration's line
    // The moves to search, in this buffer of MOVE_LIST_SIZE entries. With count 0
    // the node generates, marks and sorts its own moves into it; a non-zero count
    // hands down a ready list: the root's legal moves (illegal ones excluded by a
    // kind byte of 0), or the evasions the parent generated when its move gave check.
    MOVE* list = nullptr;
    int count = 0;
    // The threat the parent's null move found: tried right after the known best
    // moves. Null when there is none.
    const MOVE* hint = nullptr;
    // A move the node leaves out (the singular test searches the rest); a node
    // that leaves one out neither reads nor writes the table.
    MOVE excluded{};
};

// NegaScout searches the node and returns its score from the side to move's view.
// *pv gets the line below the best move (without that move), *best_index the
// position of the best move in node.list, or -1 when no move raised alpha.
int NegaScout(const NodeSpec& node, LINE* pv, int* best_index);

// history.cpp: the search's updates of the killer and history tables.
void UpdateKillers(int stm, int ply, MOVE move);
void UpdateHistory(int stm, int piece_code, int to, int depth);
// The Strong style's memory of quiet moves, read and written with the node's
// position on the board. The history of a quiet move of stm:
int QuietHistoryOf(int stm, MOVE move);
// The quiet reply of stm that last refuted the opponent's move `previous` (the
// last move made), or no move.
MOVE CounterMoveTo(int stm, MOVE previous);
// A quiet move of stm cut off at depth after the quiet moves tried before it:
// it gains, they lose, and it becomes the counter move of `previous`.
void RewardQuietCutoff(int stm, MOVE best, const MOVE* tried, int tried_count, int depth,
                       MOVE previous);
