// The XBoard protocol: the engine plays the side it is given, moves arrive as
// coordinate text, and result lines announce the ends of the game.
#include <cstdio>
#include <cstring>
#include <string>

#include "position/position.h"
#include "search/root.h"
#include "search/search.h"
#include "search/state.h"
#include "shell/config.h"
#include "shell/frontends.h"
#include "shell/gamemoves.h"
#include "shell/input.h"
#include "shell/lineinput.h"
#include "shell/protocol.h"
#include "shell/timecontrol.h"
#include "shell/xboard.h"
#include "textio/book.h"
#include "textio/game.h"
#include "textio/notation.h"

namespace {

// Thinking lines are printed after "post" and not after "nopost".
bool post = true;

// Lines that end the game being thought about or change its position: the search
// is abandoned and no move is printed when one of them comes in while it runs.
bool AbandonsSearch(const std::string& word) {
    static const char* const words[] = {"force",  "new",  "result",   "undo",
                                        "remove", "edit", "setboard", "quit"};
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

class XboardReporter : public SearchReporter {
  public:
    bool abandoned = false;

    void Iteration(const IterationReport& r) override {
        if (!post) return;
        std::printf("%d %d %d %llu ", r.depth, r.score, r.elapsed_ms / 10,
                    static_cast<unsigned long long>(r.nodes));
        PrintPvLine(r.pv, r.marked);
        std::fflush(stdout);
    }
    void Danger(int depth, int fail_score, int elapsed_ms, uint64_t nodes, MOVE previous_best,
                MOVE reply) override {
        if (!post) return;
        std::printf("%d %d %d %llu ", depth, fail_score, elapsed_ms / 10,
                    static_cast<unsigned long long>(nodes));
        std::printf("%s? ", TranslateMoves(&previous_best));
        std::printf(" %s! \n", TranslateMoves(&reply));
        std::fflush(stdout);
    }
    // "?" moves now; a command that ends or changes the game abandons the search
    // and waits to be handled; everything else waits for the search to end.
    void PollInput() override {
        ScanNewInput([this](LineRead got, const std::string& line) {
            const std::string word = FirstWord(line);
            if (got == LineRead::End || AbandonsSearch(word)) {
                abandoned = true;
                RequestStop();
                return false;
            }
            if (word == "?") {
                RequestStop();
                return true;
            }
            return false;
        });
    }
};

XboardReporter reporter;

// The limits of the engine's own moves.
SearchLimits MoveLimits() {
    SearchLimits limits;
    limits.allotment_ms = max_time;
    limits.book = IsBookLine;
    return limits;
}

// The result line when the side to move's game ends without a move from it.
const char* ResultLine(SearchEnd end) {
    const bool white = side == WHITE;
    switch (end) {
    case SearchEnd::Mated: return white ? "0-1 {Black Mates}" : "1-0 {White Mates}";
    case SearchEnd::Stalemate: return "1/2-1/2 {Draw. Stalemate.}";
    case SearchEnd::DeadDraw: return "1/2-1/2 {Draw. Not enough material.}";
    case SearchEnd::Resign: return white ? "0-1 {White resigns}" : "1-0 {Black resigns}";
    case SearchEnd::Move: break;
    }
    return "";
}

// The engine's search for the side to move; false when it was abandoned.
bool SearchSideToMove(SearchResult* result) {
    reporter.abandoned = false;
    *result = GetBestMove(side, MoveLimits());
    return !reporter.abandoned;
}

bool EngineTurn() {
    if (GameStacksFull()) {
        // The game cannot be recorded further: the engine stops playing.
        std::printf("tellusererror Game too long: Tenby stops playing\n");
        ComputerSide = COMPUTER_NONE;
        return true;
    }
    if (KingCanBeTaken()) {
        std::printf("tellusererror Illegal position: the side not to move is in check\n");
        ComputerSide = COMPUTER_NONE;
        return true;
    }
    SearchResult result;
    if (!SearchSideToMove(&result)) return false;
    if (result.end != SearchEnd::Move) {
        std::printf("%s\n", ResultLine(result.end));
        ComputerSide = COMPUTER_NONE;
        return true;
    }
    std::printf("move %s\n", TranslateMoves(&result.move));
    PlayGameMove(result.move);
    return true;
}

// A move from the interface, checked before it is played.
void PeerMove(const std::string& word, const std::string& line) {
    MOVE move{};
    if (!ParsePlayerMove(line.c_str(), &move, 0)) {
        std::printf("Error (unknown command): %s\n", word.c_str());
        return;
    }
    if (!IsLegalGameMove(move)) {
        std::printf("Illegal move: %s\n", word.c_str());
        return;
    }
    if (GameStacksFull()) {
        std::printf("Error (game too long): %s\n", word.c_str());
        return;
    }
    PlayerMove = move;
    PlayGameMove(move);
}

// Takes back up to `plies` half-moves; none when fewer were made since the set-up.
bool TakeBackPlies(int plies) {
    if (mv_stack_p < plies) return false;
    for (int i = 0; i < plies; ++i) TakeBackGameMove();
    return true;
}

// The loop's time control, kept for the rest of the run.
XboardClock time_control;

bool HandleLine(LineRead got, const std::string& line) {
    const std::string word = FirstWord(line);
    if (word.empty()) return true;
    if (got == LineRead::TooLong) {
        std::printf("Error (line too long): %.40s\n", word.c_str());
        return true;
    }
    if (word == "new") {
        StartingPosition();
        side = WHITE;
        ComputerSide = BLACK;
        XboardNewGame(&time_control);
    } else if (word == "quit") {
        return false;
    } else if (word == "result") {
        ComputerSide = COMPUTER_NONE; // the game is over
    } else if (word == "force") {
        ComputerSide = COMPUTER_NONE;
    } else if (word == "white" || word == "black") {
        side = word == "white" ? WHITE : BLACK;
        ComputerSide = NextSide(side);
    } else if (word == "time") {
        XboardTime(&time_control, line.c_str());
    } else if (word == "post") {
        post = true;
    } else if (word == "nopost") {
        post = false;
    } else if (word == "level") {
        XboardLevel(&time_control, line.c_str());
    } else if (word == "hint") {
        SearchResult result;
        if (!KingCanBeTaken() && SearchSideToMove(&result) && result.end == SearchEnd::Move)
            std::printf("Hint: %s\n", TranslateMoves(&result.move));
    } else if (word == "undo") {
        if (TakeBackPlies(1)) side = NextSide(side);
    } else if (word == "remove") {
        TakeBackPlies(2);
    } else if (word.compare(0, 2, "go") == 0) {
        ComputerSide = side;
    } else if (word == "edit") {
        if (!ReadXboardPosition()) std::printf("Error (illegal position): edit\n");
    } else if (word == "protover") {
        std::printf("feature time=1 done=1\n");
    } else {
        PeerMove(word, line);
    }
    return true;
}

} // namespace

void xboard() {
    time_control = XboardClock{};
    post = true;
    StartProtocol();
    SetSearchReporter(&reporter);
    std::printf("\n");
    RunProtocol(EngineTurn, HandleLine);
    SetSearchReporter(nullptr);
}
