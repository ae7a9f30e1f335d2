// The XBoard protocol (versions 1 and 2): the engine plays the side it is given,
// moves arrive as coordinate text, result lines announce the ends of the game,
// and analysis searches without end. Commands are looked up in one table.
#include <cstdio>
#include <cstring>
#include <string>

#include "position/position.h"
#include "search/root.h"
#include "search/search.h"
#include "search/threads.h"
#include "shell/config.h"
#include "shell/frontends.h"
#include "shell/gamemoves.h"
#include "shell/input.h"
#include "shell/lineinput.h"
#include "search/tables_memory.h"
#include "shell/newgame.h"
#include "shell/protocol.h"
#include "shell/startup.h"
#include "shell/timecontrol.h"
#include "shell/xboard.h"
#include "textio/book.h"
#include "textio/fen.h"
#include "textio/notation.h"

namespace {

// Mate scores as the protocol writes them: 100000 + N for a mate in N moves.
constexpr int XBOARD_MATE = 100000;

// The state of the session besides the position.
struct Session {
    bool post = true; // thinking lines after "post", none after "nopost"
    bool analyzing = false;
    bool analysis_done = false; // the analysis of this position has ended by itself
    bool no_position = false;   // a bad setboard: every move is refused
    int depth_limit = 0;        // sd; 0 for none
    XboardClock clock;
};
Session session;

// Lines that end the game being thought about or change its position: the search
// is abandoned and no move is printed when one of them comes in while it runs.
bool AbandonsSearch(const std::string& word) {
    static const char* const words[] = {"force",  "new",  "result",   "undo",
                                        "remove", "edit", "setboard", "quit"};
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

int XboardScore(int score) {
    const int mate = MateInMoves(score);
    if (mate > 0) return XBOARD_MATE + mate;
    if (mate < 0) return -XBOARD_MATE + mate;
    return score;
}

class XboardReporter : public SearchReporter {
  public:
    bool abandoned = false;
    IterationReport last{};

    void Iteration(const IterationReport& r) override {
        last = r;
        if (!session.post && !session.analyzing) return;
        std::printf("%d %d %d %llu ", r.depth, XboardScore(r.score), r.elapsed_ms / 10,
                    static_cast<unsigned long long>(r.nodes));
        PrintPvLine(r.pv, r.marked);
        std::fflush(stdout);
    }
    void Danger(int depth, int fail_score, int elapsed_ms, uint64_t nodes, MOVE previous_best,
                MOVE reply) override {
        if (!session.post && !session.analyzing) return;
        std::printf("%d %d %d %llu ", depth, XboardScore(fail_score), elapsed_ms / 10,
                    static_cast<unsigned long long>(nodes));
        std::printf("%s? ", TranslateMoves(&previous_best));
        std::printf(" %s! \n", TranslateMoves(&reply));
        std::fflush(stdout);
    }
    // Thinking on its move: "?" moves now; a command that ends or changes the game
    // abandons the search and waits to be handled; everything else waits for the
    // search to end. Analysing: "." prints the status, anything else stops the
    // analysis to be handled, and the analysis then starts again.
    void PollInput() override {
        ScanNewInput([this](LineRead got, const std::string& line) {
            const std::string word = got == LineRead::Line ? FirstWord(line) : "";
            if (session.analyzing && word == ".") {
                Status();
                return true;
            }
            if (got == LineRead::End || session.analyzing || AbandonsSearch(word)) {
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

  private:
    // "stat01: time nodes depth moves-left moves-total current-move"
    void Status() {
        std::printf("stat01: %d %llu %d 0 0\n", SearchElapsed() / 10,
                    static_cast<unsigned long long>(SearchNodes()), last.depth);
        std::fflush(stdout);
    }
};

XboardReporter reporter;

// The limits of the engine's own moves.
SearchLimits MoveLimits() {
    SearchLimits limits;
    const int ms = XboardMoveTime(session.clock, mv_stack_p / 2);
    limits.allotment_ms = ms >= 0 ? ms : max_time;
    if (session.clock.fixed_ms > 0) {
        // st: the time of every move, with no thinking on past it.
        limits.movetime_ms = limits.hard_limit_ms = limits.allotment_ms;
    } else {
        limits.hard_limit_ms = limits.allotment_ms + limits.allotment_ms / 2;
    }
    limits.depth = session.depth_limit;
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

// A search of the side to move; false when it was abandoned.
bool Search(const SearchLimits& limits, SearchResult* result) {
    reporter.abandoned = false;
    *result = GetBestMove(side, limits);
    return !reporter.abandoned;
}

bool PositionPlayable() {
    if (session.no_position) return false;
    if (KingCanBeTaken()) {
        std::printf("tellusererror Illegal position: the side not to move is in check\n");
        return false;
    }
    return true;
}

// Analysis: no end but a command, no move, every report.
bool AnalysisTurn() {
    if (!PositionPlayable()) {
        session.analysis_done = true;
        return true;
    }
    SearchLimits limits;
    limits.infinite = true;
    limits.may_end_game = false;
    limits.depth = session.depth_limit;
    SearchResult result;
    // Ended by itself (mate found, no move, the deepest depth): it waits for a
    // command before it looks at the position again.
    session.analysis_done = Search(limits, &result);
    return session.analysis_done;
}

bool EngineTurn() {
    if (session.analyzing) return AnalysisTurn();
    if (GameStacksFull()) {
        // The game cannot be recorded further: the engine stops playing.
        std::printf("tellusererror Game too long: Tenby stops playing\n");
        ComputerSide = COMPUTER_NONE;
        return true;
    }
    if (!PositionPlayable()) {
        ComputerSide = COMPUTER_NONE;
        return true;
    }
    SearchResult result;
    if (!Search(MoveLimits(), &result)) return false;
    if (result.end != SearchEnd::Move) {
        std::printf("%s\n", ResultLine(result.end));
        ComputerSide = COMPUTER_NONE;
        return true;
    }
    std::printf("move %s\n", TranslateMoves(&result.move));
    std::fputs(PlayGameMove(result.move).c_str(), stdout);
    return true;
}

bool EnginesTurn() {
    return session.analyzing ? !session.analysis_done : side == ComputerSide;
}

// A move from the interface, checked before it is played.
void PeerMove(const std::string& text) {
    MOVE move{};
    if (!ParsePlayerMove(text.c_str(), &move, 0)) {
        std::printf("Error (unknown command): %s\n", text.c_str());
        return;
    }
    if (session.no_position || !IsLegalGameMove(move)) {
        std::printf("Illegal move: %s\n", text.c_str());
        return;
    }
    if (GameStacksFull()) {
        std::printf("Error (game too long): %s\n", text.c_str());
        return;
    }
    PlayerMove = move;
    std::fputs(PlayGameMove(move).c_str(), stdout);
}

// Takes back up to `plies` half-moves; none when fewer were made since the set-up.
bool TakeBackPlies(int plies) {
    if (mv_stack_p < plies) return false;
    for (int i = 0; i < plies; ++i) TakeBackGameMove();
    return true;
}

// The text after the command word.
std::string Argument(const std::string& line) {
    const std::size_t start = line.find_first_not_of(" \t");
    const std::size_t blank = line.find_first_of(" \t", start);
    if (blank == std::string::npos) return "";
    const std::size_t arg = line.find_first_not_of(" \t", blank);
    return arg == std::string::npos ? "" : line.substr(arg);
}

void PrintFeatures() {
    std::printf("feature done=0\n");
    std::printf("feature myname=\"Tenby %s\" ping=1 setboard=1 usermove=1 analyze=1 memory=1 "
                "sigint=0 sigterm=0 time=1 colors=1 draw=0 reuse=1 smp=1\n",
                VERSION);
    std::printf("feature done=1\n");
}

void NewGameCommand() {
    NewGame();
    side = WHITE;
    ComputerSide = BLACK;
    session.no_position = false;
    session.depth_limit = 0;
    XboardNewGame(&session.clock);
}

void SetBoard(const std::string& fen) {
    const FenResult r = LoadFEN(fen.c_str());
    if (!r.ok) {
        std::printf("tellusererror Illegal position\n");
        session.no_position = true;
        return;
    }
    side = r.side_to_move;
    session.no_position = false;
}

void Memory(const std::string& arg) {
    const char* p = arg.c_str();
    int mb = 0;
    if (ReadNumber(&p, &mb) && mb > 0) ResizeTables(mb, TableZeroing::Background);
}

// "cores N": the threads of the next searches, held to the machine's.
void Cores(const std::string& arg) {
    const char* p = arg.c_str();
    int threads = 0;
    if (ReadNumber(&p, &threads) && threads > 0)
        SetSearchThreads(threads < MachineThreads() ? threads : MachineThreads());
}

using Action = void (*)(const std::string& line);

struct Command {
    const char* word;
    Action act;
};

void Quiet(const std::string&) {}

// The protocol's commands; a word not found here is read as a move.
const Command Commands[] = {
    {"new", [](const std::string&) { NewGameCommand(); }},
    {"force", [](const std::string&) { ComputerSide = COMPUTER_NONE; }},
    {"result", [](const std::string&) { ComputerSide = COMPUTER_NONE; }},
    {"white",
     [](const std::string&) {
         side = WHITE;
         ComputerSide = BLACK;
     }},
    {"black",
     [](const std::string&) {
         side = BLACK;
         ComputerSide = WHITE;
     }},
    {"go", [](const std::string&) { ComputerSide = side; }},
    {"playother", [](const std::string&) { ComputerSide = NextSide(side); }},
    {"time", [](const std::string& l) { XboardTime(&session.clock, l.c_str()); }},
    {"otim", [](const std::string& l) { XboardOtim(&session.clock, l.c_str()); }},
    {"level", [](const std::string& l) { XboardLevel(&session.clock, l.c_str()); }},
    {"st", [](const std::string& l) { XboardSt(&session.clock, l.c_str()); }},
    {"sd",
     [](const std::string& l) {
         const std::string arg = Argument(l);
         const char* p = arg.c_str();
         int d = 0;
         if (ReadNumber(&p, &d)) session.depth_limit = d < 1 ? 1 : d;
     }},
    {"post", [](const std::string&) { session.post = true; }},
    {"nopost", [](const std::string&) { session.post = false; }},
    {"hint",
     [](const std::string&) {
         SearchResult result;
         if (PositionPlayable() && Search(MoveLimits(), &result) && result.end == SearchEnd::Move)
             std::printf("Hint: %s\n", TranslateMoves(&result.move));
     }},
    {"undo",
     [](const std::string&) {
         if (TakeBackPlies(1)) side = NextSide(side);
     }},
    {"remove", [](const std::string&) { TakeBackPlies(2); }},
    {"edit",
     [](const std::string&) {
         if (ReadXboardPosition())
             session.no_position = false;
         else
             std::printf("Error (illegal position): edit\n");
     }},
    {"setboard", [](const std::string& l) { SetBoard(Argument(l)); }},
    {"usermove", [](const std::string& l) { PeerMove(Argument(l)); }},
    {"ping",
     [](const std::string& l) {
         WaitForTables(); // memory takes effect once the new tables are zeroed
         std::printf("pong %s\n", Argument(l).c_str());
     }},
    {"protover", [](const std::string&) { PrintFeatures(); }},
    {"analyze",
     [](const std::string&) {
         session.analyzing = true;
         ComputerSide = COMPUTER_NONE;
     }},
    {"exit", [](const std::string&) { session.analyzing = false; }},
    {"memory", [](const std::string& l) { Memory(Argument(l)); }},
    {"cores", [](const std::string& l) { Cores(Argument(l)); }},
    {"?", Quiet}, // heard during a search; nothing to do otherwise
    {".", Quiet},
    {"accepted", Quiet},
    {"rejected", Quiet},
    {"computer", Quiet},
    {"name", Quiet},
    {"rating", Quiet},
    {"random", Quiet},
    {"draw", Quiet},
    {"hard", Quiet},
    {"easy", Quiet},
    {"xboard", Quiet},
    {"ics", Quiet},
    {"egtpath", Quiet},
    {"bk", Quiet},
};

bool HandleLine(LineRead got, const std::string& line) {
    const std::string word = FirstWord(line);
    if (word.empty()) return true;
    if (got == LineRead::TooLong) {
        std::printf("Error (line too long): %.40s\n", word.c_str());
        return true;
    }
    // Whatever comes in, an analysis looks at the position afresh.
    session.analysis_done = false;
    if (word == "quit") return false;
    for (const Command& c : Commands) {
        if (word == c.word) {
            c.act(line);
            return true;
        }
    }
    PeerMove(word);
    return true;
}

} // namespace

void xboard() {
    session = Session{};
    StartProtocol();
    SetSearchReporter(&reporter);
    std::printf("\n");
    RunProtocol(EnginesTurn, EngineTurn, HandleLine);
    SetSearchReporter(nullptr);
}
