// The root driver: legal moves, book, single replies, threat, root ordering,
// iterative deepening with its reports, and resignation.
#include "search/root.h"

#include <cstdio>

#include "common/errors.h"
#include "eval/eval.h"
#include "search/search.h"
#include "search/side_ops.h"
#include "textio/book.h"
#include "textio/notation.h"

using namespace search_ops;

MOVE PlayerMove;
int MaxSearchDepth = MAX_PLY;

namespace {

// Position of the best move in the root list, for the UCI report.
int root_best_index = 0;

constexpr int FIRST_DEPTH = 3;
// A final score below this resigns in console and XBoard modes.
constexpr int RESIGN_SCORE = -950;
// A move scored this much above the initial light search is marked with '!'.
constexpr int MARK_GAIN = 50;

// What differs between the two root drivers besides the side itself.
struct RootTexts {
    const char* mated_console;
    const char* mated_xboard;
    const char* threat;
    const char* resign_console;
    const char* resign_xboard;
};
constexpr RootTexts WhiteTexts = {"Black Mates.  GAME OVER  (0 - 1)", "0-1 {Black Mates}",
                                  "\n Black's Threat is %s (found in %7.2lf seconds)\n",
                                  "White resigns.  GAME OVER  (0 - 1)", "0-1 {White resigns}"};
constexpr RootTexts BlackTexts = {"White Mates.  GAME OVER  (1 - 0)", "1-0 {White Mates}",
                                  "\n White's Threat is %s (found in %7.2lf seconds)\n",
                                  "Black resigns.  GAME OVER  (1 - 0)", "1-0 {Black resigns}"};

double ElapsedSeconds() {
    return (GetMillisecs() - start_time) / 1000.0;
}

// Marks the illegal moves of `side` in the list as excluded; returns the number of
// legal ones and the position of the last one found.
int ExcludeIllegal(int side, MOVE* list, int count, int* legal_at) {
    int legal = 0;
    for (int i = 0; i < count; ++i) {
        Make(&list[i]);
        const bool illegal = InCheck(side);
        TakeBack();
        if (illegal) {
            list[i].prom = 0;
            list[i].score = -126;
        } else {
            ++legal;
            *legal_at = i;
        }
    }
    return legal;
}

// Keeps the overrun limit armed for the time of one root search, however it ends.
struct OverrunLimit {
    OverrunLimit() { ArmOverrunLimit(true); }
    ~OverrunLimit() { ArmOverrunLimit(false); }
};

int BestMove(int side, const RootTexts& texts, MOVE* move) {
    const int other = Other(side);
    InitTime();
    const OverrunLimit overrun_limit;
    g_nodes = 0;
    Starting_Mv = mv_stack_p;

    // Legal moves.
    MOVE root[MOVE_LIST_SIZE];
    const int count = AllMoves(side, root, -1);
    int legal_at = -1;
    const int legal = ExcludeIllegal(side, root, count, &legal_at);
    if (legal > 1) SortMoves(root, count);

    // Mate or stalemate.
    if (legal == 0) {
        const bool mated = InCheck(side);
        if (Xoutput == OUTPUT_CONSOLE)
            ExitErrorMesg(mated ? texts.mated_console
                                : "Drawn. Stalemate.  GAME OVER  (1/2 - 1/2)");
        if (Xoutput == OUTPUT_XBOARD)
            std::printf("%s\n", mated ? texts.mated_xboard : "1/2-1/2 {Draw. Stalemate.}");
        return 0;
    }

    // Book.
    int choice = -1;
    if (IsBookLine(&choice, root, count, side)) {
        *move = root[choice];
        return 1;
    }

    // Dead draw by material.
    int pieces = 0;
    StaticEval(&pieces);
    if (pieces == 0) {
        if (Xoutput == OUTPUT_CONSOLE)
            ExitErrorMesg("Drawn. Not enought pieces for mate.  GAME OVER  (1/2 - 1/2)");
        if (Xoutput == OUTPUT_XBOARD) {
            std::printf("1/2-1/2 {Draw. Not enough material.}\n");
            return 0;
        }
    }

    // A single reply needs no search.
    if (legal == 1) {
        *move = root[legal_at];
        return 1;
    }

    const int in_check = InCheck(side);

    // The opponent's threat, as if it were to move now (for display).
    MOVE threat{};
    if (!in_check) {
        MOVE replies[MOVE_LIST_SIZE];
        const int reply_count = AllMoves(other, replies, -1);
        int unused = -1;
        const int reply_legal = ExcludeIllegal(other, replies, reply_count, &unused);
        SortMoves(replies, reply_count);
        if (reply_legal > 3 && PlayAndSortMoves(replies, reply_count, side, 2, 1) != 0) {
            threat = replies[0];
            if (Xoutput == OUTPUT_CONSOLE)
                std::printf(texts.threat, TranslateMoves(&threat), ElapsedSeconds());
        }
    }

    // Root ordering by a two-ply light search after each move.
    const int initial = PlayAndSortMoves(root, count, other, 3, count);
    const MOVE first_choice = root[0];
    if (Xoutput == OUTPUT_CONSOLE) {
        std::printf("\nInitial Eval:%d\n", initial);
        std::printf("\nDepth Eval  Seconds Principal Variation  \n ---  ----  ------- "
                    "-------------------\n");
    }
    TimeIsUp = 0;

    // The opponent played the reply we expected: start from our planned answer.
    if (!IsNoMove(PlayerMove) && SameMove(PlayerMove, GlobalPV.moves[1])) {
        FindAndUpdateInPlace(root, count, GlobalPV.moves[2], 0);
        if (Xoutput == OUTPUT_CONSOLE) std::printf("Previous PV followed\n");
    }

    // Iterative deepening.
    bool completed = false;
    LINE line;
    const int last_depth = MaxSearchDepth < MAX_PLY ? MaxSearchDepth : MAX_PLY;
    for (int d = FIRST_DEPTH; d <= last_depth; ++d) {
        danger = 0;
        if (d > FIRST_DEPTH) FindAndUpdateInPlace(root, count, GlobalPV.moves[0], 0);
        int best_index = -1;
        const int s = NegaScout(0, 1, &line, root, count, d, -MATE_SCORE, MATE_SCORE, side,
                                &best_index, 1, in_check, IsNoMove(threat) ? nullptr : &threat, 1);
        if (TimeIsUp && !danger) break; // the unfinished iteration is thrown away
        if (best_index >= 0) {
            completed = true;
            ngmax = s;
            root_best_index = best_index;
            GlobalPV.moves[0] = root[best_index];
            for (int i = 0; i < line.length && i < 49; ++i) GlobalPV.moves[i + 1] = line.moves[i];
            GlobalPV.length = (line.length < 49 ? line.length : 49) + 1;
            PrintMoveOutput(d, d > FIRST_DEPTH && s - initial > MARK_GAIN);
        }
        if ((ngmax > MATE_THRESHOLD || ngmax < -MATE_THRESHOLD) && d > 4) break;
    }

    // The clock stopped the first iteration: the best move of the light search,
    // and no resignation on a score this search did not reach.
    if (!completed) {
        *move = first_choice;
        return 1;
    }
    if (ngmax < RESIGN_SCORE) {
        if (Xoutput == OUTPUT_CONSOLE) ExitErrorMesg(texts.resign_console);
        if (Xoutput == OUTPUT_XBOARD) {
            std::printf("%s\n", texts.resign_xboard);
            return 0;
        }
    }
    *move = GlobalPV.moves[0];
    return 1;
}

} // namespace

int GetWhiteBestMove(MOVE* move) {
    return BestMove(WHITE, WhiteTexts, move);
}
int GetBlackBestMove(MOVE* move) {
    return BestMove(BLACK, BlackTexts, move);
}

void PrintfPVline(const LINE* line, int mark) {
    for (int i = 0; i < line->length; ++i)
        std::printf(i == 0 && mark ? "%s! " : "%s ", TranslateMoves(&line->moves[i]));
    std::printf("\n");
}

void PrintMoveOutput(int depth, int mark) {
    const int elapsed = GetMillisecs() - start_time;
    const unsigned long long nodes = g_nodes;
    switch (Xoutput) {
    case OUTPUT_XBOARD:
        std::printf("%d %d %d %llu ", depth, ngmax, elapsed / 10, nodes);
        PrintfPVline(&GlobalPV, mark);
        std::fflush(stdout);
        break;
    case OUTPUT_UCI: {
        const unsigned long long nps =
            nodes * 1000ULL / static_cast<unsigned long long>(static_cast<long long>(elapsed) + 10);
        std::printf("info depth %d currmove %s currmovenumber %d score cp %d time %d nodes %llu "
                    "nps %llu pv ",
                    depth, TranslateMoves(&GlobalPV.moves[0]), root_best_index + 1, ngmax, elapsed,
                    nodes, nps);
        PrintfPVline(&GlobalPV, mark);
        std::fflush(stdout);
        break;
    }
    case OUTPUT_CONSOLE:
        if (ngmax > MATE_THRESHOLD)
            std::printf("%3d Mate-%d%7.2lf   ", depth, (MATE_SCORE - ngmax) / 2 + 1,
                        elapsed / 1000.0);
        else if (ngmax < -MATE_THRESHOLD)
            std::printf("%3d Mated-%d%7.2lf   ", depth, (ngmax + MATE_SCORE) / 2, elapsed / 1000.0);
        else
            std::printf("%3d%7.2lf%7.2lf   ", depth, ngmax * 0.01, elapsed / 1000.0);
        PrintfPVline(&GlobalPV, mark);
        break;
    default: break;
    }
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
