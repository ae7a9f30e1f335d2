// The search as a service: what a front end asks of it (SearchLimits), what it
// answers (SearchResult), and the reports it sends while it runs (SearchReporter).
#pragma once

#include <climits>
#include <cstdint>

#include "common/types.h"
#include "search/style.h"

class SearchReporter;

// The most root moves a search can be restricted to.
constexpr int MAX_SEARCH_MOVES = 256;
// The most principal variations one search reports.
constexpr int MAX_MULTIPV = 64;

// The book probe a front end may hand to the root driver: 1 when a book move was
// chosen, its index in list stored in *choice.
using BookProbe = int (*)(int* choice, MOVE* list, int count, int engine_side);

struct SearchLimits {
    // The clock allotment in milliseconds; the search stops
    // itself a margin before it runs out. Ignored while infinite or pondering.
    int allotment_ms = 0;
    // The most a timed search may take, in milliseconds, however long the danger
    // extension would think on; 0 for no such limit.
    int hard_limit_ms = 0;
    // A fixed time for this move, in milliseconds; 0 when not given. Overrides the
    // allotment.
    int movetime_ms = 0;
    // The deepest iteration; 0 for no limit beyond the driver's own (MAX_PLY).
    int depth = 0;
    // Stop once this many nodes have been searched; 0 for no limit.
    uint64_t nodes = 0;
    // Stop once a mate in this many moves (or fewer) is found; 0 for none.
    int mate = 0;
    // No clock: the search runs until it is stopped or reaches its depth.
    bool infinite = false;
    // Searching on the opponent's time: no clock until PonderHit() starts it.
    bool ponder = false;
    // Only these root moves are searched; none means all.
    int searchmove_count = 0;
    MOVE searchmoves[MAX_SEARCH_MOVES] = {};
    // The opening book, or null for none.
    BookProbe book = nullptr;
    // A single legal move is searched all the same, to SINGLE_REPLY_DEPTH at most,
    // so that its score can be reported; otherwise it is played at once.
    bool search_single_reply = false;
    // The threads that search, the calling one included.
    int threads = 1;
    // The lines each iteration finds and reports, best first: the best move, then
    // the best of the moves left, and so on (1..MAX_MULTIPV).
    int multipv = 1;
    // Where the search reports, or null for no reports.
    SearchReporter* reporter = nullptr;
    // The opponent's last move: when it is the reply the last search expected, the
    // search starts from the answer it had planned. No move when unknown.
    MOVE opponent_move{};
    // The numbers and switches of the search.
    SearchStyle style = CLASSIC_STYLE;
    // A playing level by rating (search/level.h), 0 for full strength; its
    // choices follow the seed, or the clock when the seed is 0.
    int level_elo = 0;
    uint64_t level_seed = 0;

    // Holds the deepest iteration to d as well; d <= 0 changes nothing.
    void LimitDepth(int d) {
        if (d > 0 && (depth == 0 || d < depth)) depth = d;
    }
    // The hard limit at half as long again as the allotment, for the danger
    // extension to think on; held within an int however long the allotment.
    void AllowHalfAgain() {
        const long long ms = allotment_ms + static_cast<long long>(allotment_ms) / 2;
        hard_limit_ms = ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
    }
};

// The deepest iteration of a single reply's search.
constexpr int SINGLE_REPLY_DEPTH = 8;

// How a search ended.
enum class SearchEnd {
    Move,      // a move was chosen
    Mated,     // the side to move is checkmated: no move
    Stalemate, // the side to move has no move and is not in check
    DeadDraw,  // no mating material on the board: the game is drawn
    Resign,    // hopeless: the engine gives up
};

struct SearchResult {
    SearchEnd end = SearchEnd::Move;
    MOVE move{};   // the move when end is Move
    MOVE ponder{}; // the expected reply, when the line has one
    // From the side to move's view: of the last completed iteration, or of the
    // light search that ordered the root when none was completed.
    int score = 0;
    int depth = 0; // the last completed iteration, 0 when none was
    bool from_book = false;
};

// What one completed iteration reports.
struct IterationReport {
    int depth;
    int score;
    int elapsed_ms;
    uint64_t nodes;
    bool marked; // the best move scored well above the first estimate
    const LINE* pv;
    // The line's rank when the search reports several (1 for the best), 0 when it
    // reports one.
    int multipv = 0;
};

// The reports of a running search. Each front end installs its own; the default
// says nothing. None of these is called from the hot path of the search except
// PollInput, and that only when the input reader has flagged a line.
class SearchReporter {
  public:
    virtual ~SearchReporter() = default;
    // The opponent's threat found before the search, and when.
    virtual void Threat(MOVE /*threat*/, int /*side*/, int /*elapsed_ms*/) {}
    // The light search's first estimate, before the first iteration.
    virtual void Start(int /*initial_eval*/) {}
    // The opponent played the reply the last search expected.
    virtual void PreviousPvFollowed() {}
    virtual void Iteration(const IterationReport& /*report*/) {}
    // The root move the main thread starts to search (number counts from 1 in the
    // order searched), at the iteration of that depth.
    virtual void RootMove(int /*depth*/, MOVE /*move*/, int /*number*/, int /*elapsed_ms*/) {}
    // At the root, the previous best move now fails low: the search goes on
    // past its time.
    virtual void Danger(int /*depth*/, int /*fail_score*/, int /*elapsed_ms*/, uint64_t /*nodes*/,
                        MOVE /*previous_best*/, MOVE /*reply*/) {}
    // Input has arrived while the search runs; called at the search's clock check.
    virtual void PollInput() {}
};
