// The XBoard protocol (versions 1 and 2): the engine plays the side it is given,
// moves arrive as coordinate text, result lines announce the ends of the game,
// and analysis searches without end. Commands are looked up in one table.
//
// While a search runs, the input reader puts each line that arrives with nothing
// queued before it to XboardUrgency; shell/input.h says what each word does then.
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"
#include "position/position.h"
#include "search/endgame_tables.h"
#include "search/level.h"
#include "search/root.h"
#include "search/search.h"
#include "search/threads.h"
#include "common/frontend.h"
#include "shell/config.h"
#include "shell/searchsettings.h"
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
#include "textio/polyglot.h"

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

// What the running search is for. Ponder: the engine's next move, searched on
// the opponent's time after the reply it expects, which is already on the board.
// PonderAbandoned: that search is ending, and every later line waits for the loop,
// which first takes the reply back; the opponent's move among them is the real
// one, never a ponder hit.
enum class Thinking { Move, Analysis, Hint, Ponder, PonderAbandoned };
std::atomic<Thinking> thinking{Thinking::Move};

// What the lines heard during a search ask of it: set by XboardUrgency on the
// reader's thread, taken by the search at its clock check or after it.
constexpr unsigned HEARD_MOVE_NOW = 1;
constexpr unsigned HEARD_ABANDON = 2;
constexpr unsigned HEARD_STATUS = 4;
constexpr unsigned HEARD_PONDERHIT = 8;
std::atomic<unsigned> heard{0};
// hard: the engine may think on the opponent's time; easy: it may not.
std::atomic<bool> ponder_wanted{false};

void Hear(unsigned what) {
    heard.fetch_or(what, std::memory_order_relaxed);
    WakeSearch();
}

// While pondering: the reply expected, as the interface writes it ("e7e5"; set
// before the urgent window opens), and the clock lines (time, otim) that come
// with the opponent's move, kept for the front end's loop.
std::string expected_reply;
std::mutex clock_lines_lock;
std::vector<std::string> clock_lines;

// Whether line is the opponent's move text equal to the expected reply, bare or
// after usermove.
bool IsExpectedReply(const std::string& line) {
    WordCursor words(line);
    std::string_view word = words.Next();
    if (word == "usermove") word = words.Next();
    return !word.empty() && word == expected_reply && words.Next().empty();
}

// The urgency of a line while pondering: the clock lines are kept, the expected
// reply turns the search into the engine's own (a ponder hit), anything else
// ends it and is handled: the board is put back and the line taken as usual.
Urgency PonderUrgency(LineRead got, const std::string& line, const std::string& word) {
    if (got == LineRead::Line && (word == "time" || word == "otim")) {
        const std::lock_guard<std::mutex> hold(clock_lines_lock);
        clock_lines.push_back(line);
        return Urgency::Act;
    }
    if (got == LineRead::Line && IsExpectedReply(line)) {
        thinking.store(Thinking::Move);
        Hear(HEARD_PONDERHIT);
        return Urgency::Act;
    }
    if (word == "?" || word == "hard") return Urgency::Act;
    thinking.store(Thinking::PonderAbandoned);
    Hear(HEARD_ABANDON);
    return word == "easy" ? Urgency::Act : Urgency::ActAndHandle;
}

Urgency XboardUrgency(LineRead got, const std::string& line) {
    const std::string word = got == LineRead::Line ? FirstWord(line) : "";
    if (word == "easy" || word == "hard") ponder_wanted.store(word == "hard");
    if (thinking.load() == Thinking::Ponder) return PonderUrgency(got, line, word);
    if (word == "easy" || word == "hard") return Urgency::Act;
    switch (thinking.load()) {
    case Thinking::Move:
        if (word == "?") {
            Hear(HEARD_MOVE_NOW);
            return Urgency::Act;
        }
        if (got == LineRead::End || !AbandonsSearch(word)) return Urgency::Wait;
        Hear(HEARD_ABANDON);
        return Urgency::ActAndHandle;
    case Thinking::Analysis:
        if (word == ".") {
            Hear(HEARD_STATUS);
            return Urgency::Act;
        }
        Hear(HEARD_ABANDON);
        return Urgency::ActAndHandle;
    case Thinking::Hint:
        if (word == ".") return Urgency::Act;
        Hear(HEARD_MOVE_NOW);
        return Urgency::ActAndHandle;
    case Thinking::Ponder:
    case Thinking::PonderAbandoned: break;
    }
    return Urgency::Wait;
}

int XboardScore(int score) {
    const int mate = MateInMoves(score);
    if (mate > 0) return XBOARD_MATE + mate;
    if (mate < 0) return -XBOARD_MATE + mate;
    return score;
}

// On a ponder hit: the clock lines that came with the move, then the time of
// the engine's move from the clock they leave, counted from now.
void StartClockAtPonderHit();

class XboardReporter : public SearchReporter {
  public:
    bool abandoned = false;
    bool hit = false; // the ponder search became the engine's own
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
    void PollInput() override { TakeHeard(true); }

    // Acts on what was heard.
    void TakeHeard(bool searching) {
        const unsigned h = heard.exchange(0, std::memory_order_relaxed);
        if (h & HEARD_ABANDON) abandoned = true;
        if (h & HEARD_PONDERHIT) {
            hit = true;
            if (searching) StartClockAtPonderHit();
        }
        if (searching && (h & HEARD_STATUS)) Status();
        if (searching && (h & (HEARD_MOVE_NOW | HEARD_ABANDON))) RequestStop();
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
    SearchLimits limits = FrontEndLimits(&reporter);
    const int ms = XboardMoveTime(session.clock, GamePly() / 2);
    limits.allotment_ms = ms >= 0 ? ms : max_time;
    if (session.clock.fixed_ms > 0) {
        // st: the time of every move, with no thinking on past it.
        limits.movetime_ms = limits.hard_limit_ms = limits.allotment_ms;
    } else {
        limits.AllowHalfAgain();
    }
    limits.LimitDepth(session.depth_limit);
    limits.book = ProbeBooks;
    return limits;
}

// The clock lines kept while pondering, read in the order they came.
void TakeClockLines() {
    std::vector<std::string> lines;
    {
        const std::lock_guard<std::mutex> hold(clock_lines_lock);
        lines.swap(clock_lines);
    }
    for (const std::string& line : lines) {
        const bool read = FirstWord(line) == "time" ? XboardTime(&session.clock, line.c_str())
                                                    : XboardOtim(&session.clock, line.c_str());
        if (!read) std::printf("Error (bad number): %s\n", line.c_str());
    }
}

void StartClockAtPonderHit() {
    TakeClockLines();
    PonderHit(MoveLimits());
}

// The result line when the side to move's game ends without a move from it.
const char* ResultLine(SearchEnd end) {
    const std::optional<GameEnding> ending = SearchEnding(end, side);
    return ending ? ResultText(*ending, ResultWording::XboardNoMove) : "";
}

// A ponder search that ended by itself (a mate found, the deepest depth) waits
// with its move for the opponent's: on a hit that move is played at once.
void AwaitPonderDecision() {
    for (;;) {
        const uint64_t seen = InputArrivals();
        reporter.TakeHeard(false);
        if (reporter.hit || reporter.abandoned) return;
        if (InputEnded()) {
            reporter.abandoned = true;
            return;
        }
        WaitForArrivalAfter(seen);
    }
}

// A search of the side to move; false when it was abandoned.
bool Search(const SearchLimits& limits, Thinking what, SearchResult* result) {
    reporter.abandoned = false;
    reporter.hit = false;
    heard.store(0);
    thinking.store(what);
    OpenUrgentWindow();
    // The engine's own move may end the game instead; a hint or the analysis
    // only looks.
    const bool own_move = what == Thinking::Move || what == Thinking::Ponder;
    *result = own_move ? GameSearch(side, limits) : GetBestMove(side, limits);
    if (what == Thinking::Ponder) AwaitPonderDecision();
    CloseUrgentWindow();
    reporter.TakeHeard(false);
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
    // Nothing more will come that could stop it: the analysis ends with the input.
    if (!PositionPlayable() || InputEnded()) {
        session.analysis_done = true;
        return true;
    }
    SearchLimits limits = FrontEndLimits(&reporter);
    limits.infinite = true;
    limits.LimitDepth(session.depth_limit);
    SearchResult result;
    // Ended by itself (mate found, no move, the deepest depth): it waits for a
    // command before it looks at the position again.
    session.analysis_done = Search(limits, Thinking::Analysis, &result);
    return session.analysis_done;
}

// Plays the engine's move, or announces the end its search found instead; false
// when the game is over.
bool PlayEngineMove(const SearchResult& result) {
    if (result.end != SearchEnd::Move) {
        std::printf("%s\n", ResultLine(result.end));
        ComputerSide = COMPUTER_NONE;
        return false;
    }
    std::printf("move %s\n", TranslateMoves(&result.move));
    const std::string news = PlayGameMove(result.move);
    std::fputs(news.c_str(), stdout);
    // Out now: a ponder search may follow, and it may print nothing for long.
    std::fflush(stdout);
    return news.empty();
}

enum class Pondered { NotStarted, Hit, Abandoned };

// With hard, after the engine's move: the reply the search expects is played on
// the board, and the engine's next move is searched on the opponent's time,
// without a clock. When the opponent plays that reply the search goes on as the
// engine's own, its clock started then, and *result gets its move; on anything
// else the reply is taken back and the line handled as usual. No pondering after
// a book move, nor on a reply that ends the game.
Pondered Ponder(SearchResult* result) {
    const MOVE expected = result->ponder;
    if (!ponder_wanted.load() || result->from_book || IsNoMove(expected) || InputEnded() ||
        !IsLegalGameMove(expected) || !ResultOfMove(expected).empty())
        return Pondered::NotStarted;
    expected_reply = TranslateMoves(&expected);
    PlayGameMove(expected);
    PlayerMove = expected;
    SearchLimits limits = MoveLimits();
    limits.ponder = true;
    limits.book = nullptr;
    const bool kept = Search(limits, Thinking::Ponder, result);
    TakeClockLines();
    // After a hit the reply is the opponent's real move: it stays on the board
    // even when a later line (force, new ...) abandons the search.
    if (reporter.hit) return kept ? Pondered::Hit : Pondered::Abandoned;
    TakeBackGameMove();
    side = NextSide(side);
    PlayerMove = MOVE{};
    return Pondered::Abandoned;
}

bool EngineTurn() {
    if (session.analyzing) return AnalysisTurn();
    if (!PositionPlayable()) {
        ComputerSide = COMPUTER_NONE;
        return true;
    }
    SearchResult result;
    if (!Search(MoveLimits(), Thinking::Move, &result)) return false;
    // With hard, each move is followed by a ponder search, and each ponder hit
    // gives the next move.
    while (PlayEngineMove(result)) {
        switch (Ponder(&result)) {
        case Pondered::NotStarted: return true;
        case Pondered::Abandoned: return false;
        case Pondered::Hit: break;
        }
    }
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
    PlayerMove = move;
    std::fputs(PlayGameMove(move).c_str(), stdout);
}

// Takes back up to `plies` half-moves; none when fewer were made since the set-up.
bool TakeBackPlies(int plies) {
    if (mv_stack_p < plies) return false;
    for (int i = 0; i < plies; ++i) TakeBackGameMove();
    return true;
}

// The text after the command word, from its next word on.
std::string Argument(const std::string& line) {
    WordCursor words(line);
    words.Next();
    return std::string(SkipBlanks(words.Rest()));
}

void PrintFeatures() {
    std::printf("feature done=0\n");
    std::printf("feature myname=\"Tenby %s\" ping=1 setboard=1 usermove=1 analyze=1 memory=1 "
                "sigint=0 sigterm=0 time=1 colors=1 draw=0 reuse=1 smp=1 egt=\"gaviota\"\n",
                VERSION);
    // The style in force is the combo's default: first, or marked with '*'.
    std::string styles;
    for (const NamedStyle& s : SEARCH_STYLES) {
        if (!styles.empty()) styles += " /// ";
        if (std::string(s.name) == SearchStyleName() && &s != &SEARCH_STYLES[0]) styles += "*";
        styles += s.name;
    }
    std::printf("feature option=\"Style -combo %s\"\n", styles.c_str());
    std::printf("feature option=\"MultiPV -spin %d 1 %d\"\n", MultiPv(), MAX_MULTIPV);
    std::printf("feature option=\"Limit Strength -check %d\"\n", LimitStrength() ? 1 : 0);
    std::printf("feature option=\"Elo -spin %d %d %d\"\n", LevelElo(), LEVEL_ELO_MIN,
                LEVEL_ELO_MAX);
    std::printf("feature option=\"BookFile -file %s\"\n", PolyglotBookName().c_str());
    std::printf("feature option=\"BookBest -check %d\"\n", BookBest ? 1 : 0);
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

void BadNumber(const std::string& line) {
    std::printf("Error (bad number): %s\n", line.c_str());
}

// "option NAME=VALUE": an engine option that the features declared.
void OptionCommand(const std::string& line) {
    const std::string setting = Argument(line);
    const std::size_t equals = setting.find('=');
    const std::string name = TrimBlanks(setting.substr(0, equals));
    const std::string value =
        equals == std::string::npos ? "" : TrimBlanks(setting.substr(equals + 1));
    if (name == "Style") {
        if (!SetSearchStyle(value)) std::printf("Error (no such style): %s\n", line.c_str());
        return;
    }
    if (name == "Limit Strength") {
        if (value != "0" && value != "1") return BadNumber(line);
        SetLimitStrength(value == "1");
        return;
    }
    if (name == "Elo") {
        int elo = 0;
        if (!ReadWholeNumber(value, LEVEL_ELO_MIN, LEVEL_ELO_MAX, &elo)) return BadNumber(line);
        SetLevelElo(elo);
        return;
    }
    if (name == "MultiPV") {
        int lines = 0;
        if (!ReadWholeNumber(value, 1, MAX_MULTIPV, &lines)) return BadNumber(line);
        SetMultiPv(lines);
        return;
    }
    if (name == "BookFile") {
        // A file refused is told to the user, who chose it.
        bool refused = false;
        const std::string told = SetBookFileOption(value, &refused);
        if (!told.empty()) std::printf(refused ? "telluser %s\n" : "# %s\n", told.c_str());
        return;
    }
    if (name == "BookBest") {
        int best = 0;
        if (!ReadWholeNumber(value, 0, 1, &best)) return BadNumber(line);
        BookBest = best == 1;
        return;
    }
    std::printf("Error (unknown option): %s\n", line.c_str());
}

// "memory N": the tables together take at most N megabytes.
void Memory(const std::string& line) {
    int mb = 0;
    if (!ReadWholeNumber(Argument(line), 1, INT_MAX, &mb)) return BadNumber(line);
    ResizeTables(mb, TableZeroing::Background);
}

// "cores N": the threads of the next searches, held to the machine's.
void Cores(const std::string& line) {
    int threads = 0;
    if (!ReadWholeNumber(Argument(line), 1, MachineThreads(), &threads)) return BadNumber(line);
    SetSearchThreads(threads);
}

// "egtpath KIND PATH": the folders of the endgame tables of a kind; Tenby reads
// Gaviota's. What came of it is told as a comment, which the interface ignores.
void EgtPath(const std::string& line) {
    WordCursor words(line);
    words.Next();
    const std::string kind(words.Next());
    if (kind != "gaviota") {
        std::printf("# no endgame tables of kind %s: Tenby reads gaviota\n", kind.c_str());
        return;
    }
    const TableLoad load = LoadEndgameTables(std::string(words.Rest()));
    if (!load.message.empty()) std::printf("# %s\n", load.message.c_str());
}

// "sd N": the deepest iteration.
void Sd(const std::string& line) {
    int d = 0;
    if (!ReadWholeNumber(Argument(line), 1, MAX_PLY, &d)) return BadNumber(line);
    session.depth_limit = d;
}

// A clock command's reader, reporting a line it cannot read.
template <bool (*Read)(XboardClock*, const char*)> void ClockCommand(const std::string& line) {
    if (!Read(&session.clock, line.c_str())) BadNumber(line);
}

// "hint": a search for the side to move; the best move found, also when the
// next command cuts the search short.
void Hint(const std::string&) {
    SearchResult result;
    if (!PositionPlayable()) return;
    Search(MoveLimits(), Thinking::Hint, &result);
    if (result.end == SearchEnd::Move) std::printf("Hint: %s\n", TranslateMoves(&result.move));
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
    {"time", ClockCommand<XboardTime>},
    {"otim", ClockCommand<XboardOtim>},
    {"level", ClockCommand<XboardLevel>},
    {"st", ClockCommand<XboardSt>},
    {"sd", Sd},
    {"post", [](const std::string&) { session.post = true; }},
    {"nopost", [](const std::string&) { session.post = false; }},
    {"hint", Hint},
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
    {"memory", Memory},
    {"cores", Cores},
    {"option", OptionCommand},
    {"egtpath", EgtPath},
    {"?", Quiet}, // heard during a search; nothing to do otherwise
    {".", Quiet},
    {"accepted", Quiet},
    {"rejected", Quiet},
    {"computer", Quiet},
    {"name", Quiet},
    {"rating", Quiet},
    {"random", Quiet},
    {"draw", Quiet},
    {"hard", [](const std::string&) { ponder_wanted.store(true); }},
    {"easy", [](const std::string&) { ponder_wanted.store(false); }},
    {"xboard", Quiet},
    {"ics", Quiet},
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
    StartProtocol(XboardUrgency);
    std::printf("\n");
    RunProtocol(EnginesTurn, EngineTurn, HandleLine);
}
