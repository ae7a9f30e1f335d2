// The UCI protocol. The engine keeps its board in step with the interface
// incrementally: each position line of a game repeats the whole game, and only
// its last move is new, the engine's own moves having been made when announced.
#include <cstdio>
#include <cstring>
#include <string>

#include "eval/state.h"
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
#include "shell/startup.h"
#include "shell/timecontrol.h"
#include "textio/book.h"
#include "textio/fen.h"
#include "textio/game.h"
#include "textio/notation.h"

namespace {

constexpr const char* AUTHOR = "the Tenby developers";

void PrintIdentification() {
    std::printf("id name %s %s\n", NAME_EXE, VERSION);
    std::printf("id author %s\n", AUTHOR);
    // Sizes in megabytes of 16-byte entries: the pawn table, and the two main
    // tables together.
    const unsigned pawn_mb = (static_cast<unsigned>(PMAX_TT) + 1) * 16 >> 20;
    const unsigned main_mb = (static_cast<unsigned>(MAX_TT) + 1) * 16 * 2 >> 20;
    std::printf("option name Hash type spin default %u min 1 max %u\n", pawn_mb, main_mb);
    std::printf("option name OwnBook type check default true\n");
    std::printf("option name Threads type spin default 2 min 1 max 2\n");
    std::printf("option name Ponder type check default false\n");
    std::printf("uciok\n");
}

void NewGame() {
    StartingPosition();
    side = WHITE;
    ComputerSide = COMPUTER_NONE;
}

// Plays the last move of a position line when it is a legal move here; the
// engine then waits for a go.
void ApplyLastMove(const std::string& line) {
    const std::size_t blank = line.rfind(' ');
    const std::string text = blank == std::string::npos ? line : line.substr(blank + 1);
    MOVE move{};
    if (!ParsePlayerMove(text.c_str(), &move, 0)) return;
    if (!IsLegalGameMove(move) || GameStacksFull()) return;
    PlayerMove = move;
    PlayGameMove(move);
    ComputerSide = COMPUTER_NONE;
}

class UciReporter : public SearchReporter {
  public:
    bool abandoned = false;

    void Iteration(const IterationReport& r) override {
        const unsigned long long nodes = r.nodes;
        const unsigned long long nps =
            nodes * 1000ULL /
            static_cast<unsigned long long>(static_cast<long long>(r.elapsed_ms) + 10);
        std::printf("info depth %d currmove %s currmovenumber %d score cp %d time %d nodes %llu "
                    "nps %llu pv ",
                    r.depth, TranslateMoves(&r.pv->moves[0]), r.best_index + 1, r.score,
                    r.elapsed_ms, nodes, nps);
        PrintPvLine(r.pv, r.marked);
        std::fflush(stdout);
    }
    void Danger(int, int, int, uint64_t, MOVE, MOVE reply) override {
        std::printf(" %s! \n", TranslateMoves(&reply));
        std::fflush(stdout);
    }
    // isready is answered at once and stop ends the search with its best move;
    // quit (or the end of input) abandons it: no move, and the loop then ends.
    void PollInput() override {
        ScanNewInput([this](LineRead got, const std::string& line) {
            const std::string word = got == LineRead::Line ? FirstWord(line) : "";
            if (got == LineRead::End || word == "quit") {
                abandoned = true;
                RequestStop();
                return false;
            }
            if (word == "isready") {
                std::printf("readyok\n");
                std::fflush(stdout);
                return true;
            }
            if (word == "stop") {
                RequestStop();
                return true;
            }
            return false;
        });
    }
};

UciReporter reporter;

bool EngineTurn() {
    // In a set-up where the king of the side not to move can be taken there is no
    // move to give: the null move answers the go.
    if (KingCanBeTaken()) {
        std::printf("bestmove 0000\n");
        ComputerSide = COMPUTER_NONE;
        return true;
    }
    SearchLimits limits;
    limits.allotment_ms = max_time;
    limits.book = IsBookLine;
    limits.may_end_game = false;
    reporter.abandoned = false;
    const SearchResult result = GetBestMove(side, limits);
    if (reporter.abandoned) return false;
    if (result.end != SearchEnd::Move) {
        ComputerSide = COMPUTER_NONE;
        return true;
    }
    const char* text = TranslateMoves(&result.move);
    std::printf("bestmove %s\n", text);
    char msg[64];
    std::snprintf(msg, sizeof msg, "===> bestmove %s\n", text);
    if (IsTraced) trace(msg);
    // A game the stacks cannot hold further keeps its board: the move is
    // announced but not made, later moves of position lines are ignored, and the
    // engine waits for the next go.
    if (GameStacksFull())
        ComputerSide = COMPUTER_NONE;
    else
        PlayGameMove(result.move);
    return true;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

bool HandleLine(LineRead got, const std::string& line) {
    if (got == LineRead::TooLong) return true; // no game needs such a line
    const std::string word = FirstWord(line);

    if (word == "isready") {
        std::printf("readyok\n");
    } else if (word == "ucinewgame") {
        NewGame();
    } else if (word == "position") {
        if (line == "position startpos") {
            NewGame();
        } else if (StartsWith(line, "position startpos moves")) {
            ApplyLastMove(line);
        } else if (StartsWith(line, "position fen")) {
            if (line.find('m') != std::string::npos) {
                ApplyLastMove(line);
            } else if (line.size() > 13) {
                // Bad text leaves the position as it was; a set-up where the king
                // can be taken is answered at the go.
                const FenResult fen = LoadFEN(line.c_str() + 13, FenRule::AnySide);
                if (fen.ok) {
                    side = fen.side_to_move;
                    ComputerSide = COMPUTER_NONE;
                } else {
                    std::printf("info string %s\n", fen.error.c_str());
                }
            }
        }
    } else if (word == "quit") {
        return false;
    } else if (word == "go") {
        const UciGo go = ParseUciGo(line.c_str());
        if (go.Timed()) {
            UciAllotment(go);
            ComputerSide = side;
        }
    }
    return true;
}

} // namespace

void uci() {
    StartProtocol();
    SetSearchReporter(&reporter);
    PrintIdentification();
    RunProtocol(EngineTurn, HandleLine);
    SetSearchReporter(nullptr);
}
