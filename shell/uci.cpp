// The UCI protocol. Each position line names the whole game: its set-up and every
// move since, replayed with each move checked. A go searches that position under
// the line's limits and is answered by exactly one bestmove, after at least one
// info line with a score.
//
// While a search runs, the input reader puts each line that arrives with nothing
// queued before it to UciUrgency; shell/input.h says what each word does then.
#include <atomic>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "common/text.h"
#include "eval/state.h"
#include "position/position.h"
#include "search/endgame_tables.h"
#include "search/level.h"
#include "search/root.h"
#include "search/search.h"
#include "search/threads.h"
#include "common/frontend.h"
#include "shell/benchmark.h"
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
#include "textio/book.h"
#include "textio/fen.h"
#include "textio/game.h"
#include "textio/notation.h"
#include "textio/polyglot.h"

namespace {

constexpr const char* AUTHOR = "the Tenby developers";

// The options a GUI may set.
struct Options {
    bool own_book = true;
    int move_overhead_ms = DEFAULT_MOVE_OVERHEAD_MS;
};
Options options;

// False after a bad FEN: there is no position to search until the next good one.
bool have_position = true;

void InfoString(const std::string& text) {
    std::printf("info string %s\n", text.c_str());
}

// The declared ranges of the spin options.
constexpr int HASH_MIN_MB = 1;
constexpr int THREADS_MIN = 1;

void PrintIdentification() {
    std::printf("id name Tenby %s\n", VERSION);
    std::printf("id author %s\n", AUTHOR);
    std::printf("option name Hash type spin default %d min %d max %d\n", STARTUP_TABLES_MB,
                HASH_MIN_MB, MAX_TABLES_MB);
    std::printf("option name OwnBook type check default true\n");
    // The polyglot book in force (config.ini's BOOK=name.bin) or none, "<empty>".
    const std::string& book = PolyglotBookName();
    std::printf("option name BookFile type string default %s\n",
                book.empty() ? "<empty>" : book.c_str());
    std::printf("option name BookBest type check default %s\n", BookBest ? "true" : "false");
    std::printf("option name Threads type spin default %d min %d max %d\n", DEFAULT_SEARCH_THREADS,
                THREADS_MIN, MachineThreads());
    std::printf("option name Ponder type check default false\n");
    std::printf("option name Clear Hash type button\n");
    std::printf("option name Move Overhead type spin default %d min 0 max %d\n",
                DEFAULT_MOVE_OVERHEAD_MS, MAX_MOVE_OVERHEAD_MS);
    std::printf("option name Style type combo default %s%s\n", SearchStyleName(),
                SearchStyleNames(" var ").c_str());
    std::printf("option name UCI_AnalyseMode type check default false\n");
    std::printf("option name MultiPV type spin default 1 min 1 max %d\n", MAX_MULTIPV);
    std::printf("option name UCI_LimitStrength type check default %s\n",
                LimitStrength() ? "true" : "false");
    std::printf("option name UCI_Elo type spin default %d min %d max %d\n", LevelElo(),
                LEVEL_ELO_MIN, LEVEL_ELO_MAX);
    const std::string& tables = EndgameTablePath();
    std::printf("option name GaviotaTbPath type string default %s\n",
                tables.empty() ? "<empty>" : tables.c_str());
    std::printf("option name GaviotaTbCache type spin default %d min %d max %d\n",
                EndgameTableCacheMb(), MIN_TABLE_CACHE_MB, MAX_TABLE_CACHE_MB);
    std::printf("uciok\n");
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// ---------------------------------------------------------------- setoption

bool ReadBool(const std::string& value, bool* out) {
    const std::string v = Lower(value);
    if (v == "true" || v == "1")
        *out = true;
    else if (v == "false" || v == "0")
        *out = false;
    else
        return false;
    return true;
}

// A spin value: a number within lo..hi. A number outside is refused with its
// range, as is anything else.
bool ReadSpin(const std::string& name, const std::string& value, int lo, int hi, int* out) {
    int n = 0;
    if (!ReadWholeNumber(value, INT_MIN, INT_MAX, &n)) return false;
    if (n < lo || n > hi) {
        InfoString(name + " must lie within " + std::to_string(lo) + ".." + std::to_string(hi) +
                   ": " + value + " is not used");
        return true;
    }
    *out = n;
    return true;
}

// "setoption name NAME [value VALUE]": a name of several words, matched without
// regard to case; the value is everything after the word "value" and its blank,
// exactly as sent (a file name may hold runs of blanks).
void SetOption(const std::string& line) {
    std::string name, value;
    bool in_name = false;
    WordCursor words(line);
    for (std::string_view word = words.Next(); !word.empty(); word = words.Next()) {
        const std::string lower = Lower(std::string(word));
        if (!in_name && name.empty() && lower == "name") {
            in_name = true;
        } else if (in_name && lower == "value" && !name.empty()) {
            const std::string_view rest = words.Rest();
            value = rest.empty() ? "" : rest.substr(1); // after the blank that ends "value"
            break;
        } else if (in_name) {
            name += (name.empty() ? "" : " ") + lower;
        }
    }
    bool ok = true;
    if (name == "hash") {
        int mb = -1;
        ok = ReadSpin(name, value, HASH_MIN_MB, MAX_TABLES_MB, &mb);
        // The tables take the most that fits in what was asked, held to the
        // machine's memory.
        if (mb > 0) ResizeTables(mb, TableZeroing::Background);
    } else if (name == "ownbook") {
        ok = ReadBool(value, &options.own_book);
    } else if (name == "bookfile") {
        bool refused = false;
        const std::string told = SetBookFileOption(value, &refused);
        if (!told.empty()) InfoString(told);
        return;
    } else if (name == "bookbest") {
        ok = ReadBool(value, &BookBest);
    } else if (name == "ponder" || name == "uci_analysemode") {
        // Taken and checked; the search is the same for analysis and for play.
        bool unused = false;
        ok = ReadBool(value, &unused);
    } else if (name == "threads") {
        int threads = 0;
        ok = ReadSpin(name, value, THREADS_MIN, MachineThreads(), &threads);
        if (threads > 0) SetSearchThreads(threads);
    } else if (name == "clear hash") {
        ClearTables();
    } else if (name == "move overhead") {
        ok = ReadSpin(name, value, 0, MAX_MOVE_OVERHEAD_MS, &options.move_overhead_ms);
    } else if (name == "multipv") {
        int lines = 0;
        ok = ReadSpin(name, value, 1, MAX_MULTIPV, &lines);
        if (lines > 0) SetMultiPv(lines);
    } else if (name == "uci_limitstrength") {
        bool on = false;
        ok = ReadBool(value, &on);
        if (ok) SetLimitStrength(on);
    } else if (name == "uci_elo") {
        int elo = 0;
        ok = ReadSpin(name, value, LEVEL_ELO_MIN, LEVEL_ELO_MAX, &elo);
        if (elo > 0) SetLevelElo(elo);
    } else if (name == "style") {
        ok = SetSearchStyle(TrimBlanks(value));
    } else if (name == "gaviotatbpath") {
        // Whatever the path holds, the engine plays on; the message says with what.
        const TableLoad load = LoadEndgameTables(value);
        if (!load.message.empty()) InfoString(load.message);
    } else if (name == "gaviotatbcache") {
        int mb = 0;
        ok = ReadSpin(name, value, MIN_TABLE_CACHE_MB, MAX_TABLE_CACHE_MB, &mb);
        if (mb > 0) SetEndgameTableCache(mb);
    } else {
        InfoString("unknown option: " + name);
        return;
    }
    if (!ok) InfoString("bad value for " + name + ": " + value);
}

// ---------------------------------------------------------------- position

// The result lines of a move ("1/2-1/2 {Draw by repetition}"), as information:
// "info string the game ends: draw by repetition". Without the score and in
// lower case: an adapter shows info strings to its GUI as thinking output, and
// xboard takes a result there for the engine's claim, before the move is made.
void TellGameNews(const std::string& news) {
    std::istringstream lines(news);
    for (std::string l; std::getline(lines, l);) {
        const std::size_t open = l.find('{'), close = l.rfind('}');
        if (open != std::string::npos && close != std::string::npos && close > open)
            l = l.substr(open + 1, close - open - 1);
        InfoString("the game ends: " + Lower(l));
    }
}

// A move of the game as UCI writes it: four squares' letters and a promotion
// letter (either case), nothing else.
bool ParseUciMove(const std::string& text, MOVE* move) {
    if (text.size() != 4 && text.size() != 5) return false;
    if (text.size() == 5 && !std::strchr("nbrqNBRQ", text[4])) return false;
    return ParsePlayerMove(text.c_str(), move, 0) && IsLegalGameMove(*move);
}

// "position startpos|fen FEN [moves M...]": the set-up, then each move in turn.
// A bad FEN leaves no position; an illegal move stops the game before it.
void Position(const std::string& line) {
    const std::vector<std::string> w = Words(line);
    std::size_t i = 1;
    std::string fen;
    bool startpos = false;
    if (i < w.size() && w[i] == "startpos") {
        startpos = true;
        ++i;
    } else if (i < w.size() && w[i] == "fen") {
        for (++i; i < w.size() && w[i] != "moves"; ++i) fen += (fen.empty() ? "" : " ") + w[i];
    } else {
        InfoString("position needs startpos or fen");
        have_position = false;
        return;
    }
    if (i < w.size() && w[i] != "moves") {
        InfoString("unexpected word in position line: " + w[i]);
        have_position = false;
        return;
    }
    if (startpos) {
        StartingPosition();
        side = WHITE;
    } else {
        const FenResult r = LoadFEN(fen.c_str());
        if (!r.ok) {
            InfoString("bad FEN (" + r.error + "): " + fen);
            have_position = false;
            return;
        }
        side = r.side_to_move;
    }
    have_position = true;
    PlayerMove = MOVE{};
    std::string news;
    for (++i; i < w.size(); ++i) {
        MOVE move{};
        if (!ParseUciMove(w[i], &move)) {
            InfoString("illegal move " + w[i] + ": the game stops before it");
            break;
        }
        news = PlayGameMove(move);
        PlayerMove = move;
    }
    // What the last move did to the game, as information only.
    TellGameNews(news);
}

// ---------------------------------------------------------------- go

// What the lines heard during a search ask of it: set by UciUrgency on the
// reader's thread, taken by the search at its clock check or by Go after it.
constexpr unsigned HEARD_STOP = 1;
constexpr unsigned HEARD_PONDERHIT = 2;
constexpr unsigned HEARD_READY = 4;
std::atomic<unsigned> heard{0};
// The running search is a ponder search that has not had its ponderhit, or an
// infinite one: nothing but a command ends it.
std::atomic<bool> pondering{false};
std::atomic<bool> infinite{false};

void Hear(unsigned what) {
    heard.fetch_or(what, std::memory_order_relaxed);
    WakeSearch();
}

Urgency UciUrgency(LineRead got, const std::string& line) {
    if (got == LineRead::End) {
        if (!pondering.load() && !infinite.load()) return Urgency::Wait;
        Hear(HEARD_STOP);
        return Urgency::ActAndHandle;
    }
    const std::string word = got == LineRead::Line ? FirstWord(line) : "";
    if (word == "isready") {
        Hear(HEARD_READY);
        return Urgency::Act;
    }
    if (word == "stop") {
        Hear(HEARD_STOP);
        return Urgency::Act;
    }
    if (word == "ponderhit") {
        if (pondering.exchange(false)) Hear(HEARD_PONDERHIT);
        return Urgency::Act;
    }
    if (word == "quit") {
        Hear(HEARD_STOP);
        return Urgency::ActAndHandle;
    }
    return Urgency::Wait;
}

// What this go's search has taken of it so far.
unsigned taken = 0;

// Acts on what was heard; returns all that this go has taken.
unsigned TakeHeard(bool searching) {
    const unsigned h = heard.exchange(0, std::memory_order_relaxed);
    taken |= h;
    if (h & HEARD_READY) {
        std::printf("readyok\n");
        std::fflush(stdout);
    }
    if (searching && (h & HEARD_PONDERHIT)) PonderHit();
    if (searching && (h & HEARD_STOP)) RequestStop();
    return taken;
}

// The score as UCI has it: centipawns, or mate in moves (negative when mated).
void PrintScore(int score) {
    const int mate = MateInMoves(score);
    if (mate != 0)
        std::printf("score mate %d", mate);
    else
        std::printf("score cp %d", score);
}

unsigned long long NodesPerSecond(uint64_t nodes, int elapsed_ms) {
    return nodes * 1000ULL /
           static_cast<unsigned long long>(static_cast<long long>(elapsed_ms) + 10);
}

class UciReporter : public SearchReporter {
  public:
    void Iteration(const IterationReport& r) override {
        const unsigned long long nodes = r.nodes;
        std::printf("info depth %d ", r.depth);
        if (r.multipv > 0) std::printf("multipv %d ", r.multipv);
        PrintScore(r.score);
        std::printf(" time %d nodes %llu nps %llu hashfull %d tbhits %llu pv ", r.elapsed_ms, nodes,
                    NodesPerSecond(nodes, r.elapsed_ms), TablesPermill(),
                    static_cast<unsigned long long>(EndgameTableHits()));
        PrintPvLine(r.pv, false);
        std::fflush(stdout);
    }
    void Danger(int depth, int fail_score, int, uint64_t, MOVE previous_best, MOVE reply) override {
        std::printf("info string depth %d: %s ", depth, TranslateMoves(&previous_best));
        std::printf("fails to %s (%d); thinking on\n", TranslateMoves(&reply), fail_score);
        std::fflush(stdout);
    }
    void PollInput() override { TakeHeard(true); }
    // The move in hand, for a GUI that shows it: after the first second, and
    // then at most once a second.
    void RootMove(int depth, MOVE move, int number, int elapsed_ms) override {
        if (elapsed_ms < CURRMOVE_AFTER_MS || elapsed_ms - last_currmove_ms < CURRMOVE_AFTER_MS)
            return;
        last_currmove_ms = elapsed_ms;
        std::printf("info depth %d currmove %s currmovenumber %d\n", depth, TranslateMoves(&move),
                    number);
        std::fflush(stdout);
    }
    // A new search shows its move in hand again after its own first second.
    void NewSearch() { last_currmove_ms = 0; }

  private:
    static constexpr int CURRMOVE_AFTER_MS = 1000;
    int last_currmove_ms = 0;
};

UciReporter reporter;

// After a search without end of its own has ended by itself, the answer waits for
// stop or ponderhit; isready is answered meanwhile. Quit, the end of input or any
// other command counts as a stop, and is handled after the answer.
void AwaitStop() {
    for (;;) {
        const uint64_t seen = InputArrivals();
        if (TakeHeard(false) & (HEARD_STOP | HEARD_PONDERHIT)) return;
        if (!pondering.load() && !infinite.load()) return;
        if (InputWaiting() || InputEnded()) return;
        WaitForArrivalAfter(seen);
    }
}

// The info line of a search that completed no iteration: the score it has, and
// its move.
void FinalInfo(const SearchResult& r) {
    if (r.end == SearchEnd::Mated) {
        std::printf("info depth 0 score mate 0\n");
        return;
    }
    if (r.end != SearchEnd::Move) {
        std::printf("info depth 0 score cp 0\n");
        return;
    }
    const int elapsed = SearchElapsed();
    std::printf("info depth 0 ");
    PrintScore(r.score);
    std::printf(" time %d nodes %llu nps %llu tbhits %llu pv %s\n", elapsed,
                static_cast<unsigned long long>(SearchNodes()),
                NodesPerSecond(SearchNodes(), elapsed),
                static_cast<unsigned long long>(EndgameTableHits()), TranslateMoves(&r.move));
}

void BestMove(const SearchResult& r) {
    if (r.end != SearchEnd::Move) {
        std::printf("bestmove 0000\n");
        return;
    }
    // What the move does to the game, said before it.
    TellGameNews(ResultOfMove(r.move));
    const char* text = TranslateMoves(&r.move);
    std::printf("bestmove %s", text);
    if (!IsNoMove(r.ponder)) std::printf(" ponder %s", TranslateMoves(&r.ponder));
    std::printf("\n");
    char msg[64];
    std::snprintf(msg, sizeof msg, "===> bestmove %s\n", text);
    if (IsTraced) trace(msg);
}

// The limits of a go line in this position.
SearchLimits Limits(const UciGo& go) {
    SearchLimits limits = FrontEndLimits(&reporter);
    limits.search_single_reply = true;
    limits.allotment_ms = UciMoveTime(go, side, GamePly() / 2, options.move_overhead_ms);
    // The danger extension may think on to half as long again, never past a fixed
    // time; the allotment leaves the clock room for that.
    if (go.movetime)
        limits.movetime_ms = limits.hard_limit_ms = limits.allotment_ms;
    else
        limits.AllowHalfAgain();
    if (go.depth) limits.LimitDepth(*go.depth > 0 ? *go.depth : 1);
    if (go.nodes) limits.nodes = *go.nodes > 0 ? static_cast<uint64_t>(*go.nodes) : 1;
    if (go.mate) {
        limits.mate = *go.mate > 0 ? *go.mate : 1;
        // A mate in N takes 2N - 1 plies; a little more covers the checks that
        // are not extended.
        if (!go.depth && limits.mate < MAX_PLY / 2) limits.LimitDepth(2 * limits.mate + 1);
    }
    limits.ponder = go.ponder;
    // Without a clock or a fixed time nothing but the other limits or a stop ends
    // the search; but a limit that could not be read is no wish for an endless
    // search, and the default time per move stands in for it.
    limits.infinite = go.infinite || (!go.Timed() && !go.movetime && go.unreadable.empty());
    if (!go.infinite && !go.Timed() && !go.movetime && !go.unreadable.empty())
        limits.allotment_ms = limits.hard_limit_ms = max_time;
    for (const std::string& text : go.searchmoves) {
        MOVE m{};
        if (limits.searchmove_count < MAX_SEARCH_MOVES && ParseUciMove(text, &m))
            limits.searchmoves[limits.searchmove_count++] = m;
    }
    if (options.own_book && (go.Timed() || go.movetime) && !go.infinite) limits.book = ProbeBooks;
    return limits;
}

// The deepest `go perft` answered: the counting cannot be stopped, and depth 7
// already takes minutes in a crowded middle game.
constexpr int MAX_GO_PERFT = 7;

// go perft N: the leaf counts below each legal move and their total, no bestmove.
// False when the go is a search.
bool GoPerft(const std::string& line) {
    WordCursor words(line);
    words.Next(); // go
    if (words.Next() != "perft") return false;
    const std::string text(words.Next());
    long long depth = 0;
    if (!ReadWholeNumber(text, LLONG_MIN, LLONG_MAX, &depth) || depth < 1 || depth > MAX_GO_PERFT) {
        InfoString("go perft needs a depth from 1 to " + std::to_string(MAX_GO_PERFT));
    } else if (!have_position || KingCanBeTaken()) {
        InfoString("no position to count");
    } else {
        PrintDividedPerft(static_cast<int>(depth));
    }
    std::fflush(stdout);
    return true;
}

// go: one search, one bestmove.
void Go(const std::string& line) {
    const UciGo go = ParseUciGo(line.c_str());
    for (const std::string& bad : go.unreadable) InfoString("bad number, limit ignored: " + bad);
    const bool limited =
        go.Timed() || go.movetime || go.depth || go.nodes || go.mate || !go.unreadable.empty();
    heard.store(0);
    taken = 0;
    pondering.store(go.ponder);
    infinite.store(go.infinite || !limited);
    // The urgent lines that came after this go act on its search.
    OpenUrgentWindow();
    SearchResult result;
    result.end = SearchEnd::Mated; // no position: no move
    bool searched = false;
    // In a set-up where the king of the side not to move can be taken there is no
    // move to give either.
    if (have_position && !KingCanBeTaken()) {
        const SearchLimits limits = Limits(go);
        char msg[64];
        std::snprintf(msg, sizeof msg, "???? max_time=%d\n", limits.allotment_ms);
        if (IsTraced && (go.Timed() || go.movetime || !go.unreadable.empty())) trace(msg);
        reporter.NewSearch();
        result = GetBestMove(side, limits);
        searched = true;
    }
    AwaitStop();
    CloseUrgentWindow();
    TakeHeard(false);
    pondering.store(false);
    infinite.store(false);
    if (searched && !result.from_book && result.depth == 0) FinalInfo(result);
    BestMove(result);
}

bool HandleLine(LineRead got, const std::string& line) {
    if (got == LineRead::TooLong) {
        InfoString("line too long: ignored");
        return true;
    }
    const std::string word = FirstWord(line);
    if (word == "isready") {
        WaitForTables(); // ready means ready to search at full speed
        std::printf("readyok\n");
    } else if (word == "ucinewgame") {
        NewGame();
        have_position = true;
    } else if (word == "position") {
        Position(line);
    } else if (word == "go") {
        if (!GoPerft(line)) Go(line);
    } else if (word == "setoption") {
        SetOption(line);
    } else if (word == "quit") {
        return false;
    }
    // uci, stop, ponderhit, debug and register need nothing here; unknown lines
    // are ignored, as the protocol asks.
    return true;
}

// The engine never moves by itself under UCI: every search is a go.
bool NeverEnginesTurn() {
    return false;
}
bool NoEngineTurn() {
    return true;
}

} // namespace

void uci() {
    options = Options{};
    have_position = true;
    StartProtocol(UciUrgency);
    PrintIdentification();
    RunProtocol(NeverEnginesTurn, NoEngineTurn, HandleLine);
}
