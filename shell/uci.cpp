// The UCI protocol. Each position line names the whole game: its set-up and every
// move since, replayed with each move checked. A go searches that position under
// the line's limits and is answered by exactly one bestmove; while it runs,
// isready, stop, ponderhit and quit are heard at once.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "eval/state.h"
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
#include "textio/book.h"
#include "textio/fen.h"
#include "textio/game.h"
#include "textio/notation.h"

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

// The Hash option in megabytes: its declared default (the pawn table's size) and
// its most (the main tables' size), as start-up makes them.
int hash_default_mb = 0;
int hash_max_mb = 0;

void PrintIdentification() {
    std::printf("id name %s %s\n", NAME_EXE, VERSION);
    std::printf("id author %s\n", AUTHOR);
    std::printf("option name Hash type spin default %d min 1 max %d\n", hash_default_mb,
                hash_max_mb);
    std::printf("option name OwnBook type check default true\n");
    std::printf("option name Threads type spin default %d min 1 max %d\n", DEFAULT_SEARCH_THREADS,
                MachineThreads());
    std::printf("option name Ponder type check default false\n");
    std::printf("option name Clear Hash type button\n");
    std::printf("option name Move Overhead type spin default %d min 0 max %d\n",
                DEFAULT_MOVE_OVERHEAD_MS, MAX_MOVE_OVERHEAD_MS);
    std::printf("uciok\n");
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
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

bool ReadInt(const std::string& value, int lo, int hi, int* out) {
    const char* p = value.c_str();
    int n = 0;
    if (!ReadNumber(&p, &n) || *p) return false;
    *out = n < lo ? lo : n > hi ? hi : n;
    return true;
}

// "setoption name NAME [value VALUE]": names of several words, matched without
// regard to case.
void SetOption(const std::string& line) {
    const std::vector<std::string> w = Words(line);
    std::string name, value;
    std::string* into = nullptr;
    for (std::size_t i = 1; i < w.size(); ++i) {
        const std::string word = Lower(w[i]);
        if (word == "name" && into != &value) {
            into = &name;
        } else if (word == "value" && into == &name) {
            into = &value;
        } else if (into) {
            if (!into->empty()) *into += ' ';
            *into += into == &name ? word : w[i];
        }
    }
    bool ok = true;
    if (name == "hash") {
        int mb = 0;
        ok = ReadInt(value, 1, hash_max_mb, &mb);
        // The main tables get the megabytes asked; the pawn table a quarter more.
        if (ok) ResizeTables(mb + mb / 4, TableZeroing::Background);
    } else if (name == "ownbook") {
        ok = ReadBool(value, &options.own_book);
    } else if (name == "ponder") {
        bool unused = false;
        ok = ReadBool(value, &unused);
    } else if (name == "threads") {
        int threads = 0;
        ok = ReadInt(value, 1, MachineThreads(), &threads);
        if (ok) SetSearchThreads(threads);
    } else if (name == "clear hash") {
        ClearTables();
    } else if (name == "move overhead") {
        ok = ReadInt(value, 0, MAX_MOVE_OVERHEAD_MS, &options.move_overhead_ms);
    } else {
        InfoString("unknown option: " + name);
        return;
    }
    if (!ok) InfoString("bad value for " + name + ": " + value);
}

// ---------------------------------------------------------------- position

// A move of the game as UCI writes it: four squares' letters and a promotion
// letter, nothing else.
bool ParseUciMove(const std::string& text, MOVE* move) {
    if (text.size() != 4 && text.size() != 5) return false;
    if (text.size() == 5 && !std::strchr("nbrq", text[4])) return false;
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
        if (GameStacksFull()) {
            InfoString("game too long: moves from " + w[i] + " on are not played");
            break;
        }
        news = PlayGameMove(move);
        PlayerMove = move;
    }
    // What the last move did to the game, as information only.
    std::istringstream lines(news);
    for (std::string l; std::getline(lines, l);) InfoString(l);
}

// ---------------------------------------------------------------- go

// The score as UCI has it: centipawns, or mate in moves (negative when mated).
void PrintScore(int score) {
    const int mate = MateInMoves(score);
    if (mate != 0)
        std::printf("score mate %d", mate);
    else
        std::printf("score cp %d", score);
}

class UciReporter : public SearchReporter {
  public:
    bool quitting = false;  // quit or the end of input came during the search
    bool pondering = false; // the answer waits for ponderhit or stop
    bool stopped = false;   // stop came

    void Iteration(const IterationReport& r) override {
        const unsigned long long nodes = r.nodes;
        const unsigned long long nps =
            nodes * 1000ULL /
            static_cast<unsigned long long>(static_cast<long long>(r.elapsed_ms) + 10);
        std::printf("info depth %d currmove %s currmovenumber %d ", r.depth,
                    TranslateMoves(&r.pv->moves[0]), r.best_index + 1);
        PrintScore(r.score);
        std::printf(" time %d nodes %llu nps %llu pv ", r.elapsed_ms, nodes, nps);
        PrintPvLine(r.pv, false);
        std::fflush(stdout);
    }
    void Danger(int depth, int fail_score, int, uint64_t, MOVE previous_best, MOVE reply) override {
        std::printf("info string depth %d: %s ", depth, TranslateMoves(&previous_best));
        std::printf("fails to %s (%d); thinking on\n", TranslateMoves(&reply), fail_score);
        std::fflush(stdout);
    }
    void PollInput() override { ScanNewInput(Visitor()); }

    // isready is answered at once; stop ends the search with its best move;
    // ponderhit starts its clock; quit (or the end of input) ends it too, and the
    // loop then ends after the answer. Other lines wait for the search to end.
    std::function<bool(LineRead, const std::string&)> Visitor() {
        return [this](LineRead got, const std::string& line) {
            const std::string word = got == LineRead::Line ? FirstWord(line) : "";
            if (got == LineRead::End || word == "quit") {
                quitting = true;
                RequestStop();
                return false;
            }
            if (word == "isready") {
                std::printf("readyok\n");
                std::fflush(stdout);
                return true;
            }
            if (word == "stop") {
                stopped = true;
                RequestStop();
                return true;
            }
            if (word == "ponderhit") {
                if (pondering) {
                    pondering = false;
                    PonderHit();
                }
                return true;
            }
            return false;
        };
    }
};

UciReporter reporter;

// After a search under infinite or ponder has ended by itself, the answer waits
// for stop (or ponderhit); isready is answered meanwhile. Any other command
// (quit too) counts as a stop and is handled after the answer.
void AwaitStop() {
    bool other = false;
    auto visit = reporter.Visitor();
    while (!reporter.stopped && !reporter.quitting && reporter.pondering && !other) {
        WaitForNewInput();
        ScanNewInput([&](LineRead got, const std::string& line) {
            if (other || reporter.stopped || reporter.quitting) return false;
            const bool taken = visit(got, line);
            if (!taken) other = true;
            return taken;
        });
    }
}

void BestMove(const SearchResult& r) {
    if (r.end != SearchEnd::Move) {
        std::printf("bestmove 0000\n");
        return;
    }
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
    SearchLimits limits;
    limits.may_end_game = false;
    limits.allotment_ms = UciMoveTime(go, side, mv_stack_p / 2, options.move_overhead_ms);
    // The danger extension may think on to half as long again, never past a fixed
    // time; the allotment leaves the clock room for that.
    if (go.movetime)
        limits.movetime_ms = limits.hard_limit_ms = limits.allotment_ms;
    else
        limits.hard_limit_ms = limits.allotment_ms + limits.allotment_ms / 2;
    if (go.depth) limits.depth = *go.depth > 0 ? *go.depth : 1;
    if (go.nodes) limits.nodes = *go.nodes > 0 ? static_cast<uint64_t>(*go.nodes) : 1;
    if (go.mate) {
        limits.mate = *go.mate > 0 ? *go.mate : 1;
        // A mate in N takes 2N - 1 plies; a little more covers the checks that
        // are not extended.
        if (!go.depth && limits.mate < MAX_PLY / 2) limits.depth = 2 * limits.mate + 1;
    }
    limits.ponder = go.ponder;
    // Without a clock or a fixed time nothing but the other limits or a stop ends
    // the search.
    limits.infinite = go.infinite || (!go.Timed() && !go.movetime);
    for (const std::string& text : go.searchmoves) {
        MOVE m{};
        if (limits.searchmove_count < MAX_SEARCH_MOVES && ParseUciMove(text, &m))
            limits.searchmoves[limits.searchmove_count++] = m;
    }
    if (options.own_book && (go.Timed() || go.movetime) && !go.infinite) limits.book = IsBookLine;
    return limits;
}

// go: one search, one bestmove.
void Go(const std::string& line) {
    const UciGo go = ParseUciGo(line.c_str());
    reporter.quitting = reporter.stopped = false;
    reporter.pondering = go.ponder;
    // The lines that came after this go are looked at anew by its search.
    RescanInput();
    SearchResult result;
    result.end = SearchEnd::Mated; // no position: no move
    // In a set-up where the king of the side not to move can be taken there is no
    // move to give either.
    if (have_position && !KingCanBeTaken()) {
        const SearchLimits limits = Limits(go);
        char msg[64];
        std::snprintf(msg, sizeof msg, "???? max_time=%d\n", limits.allotment_ms);
        if (IsTraced && (go.Timed() || go.movetime)) trace(msg);
        result = GetBestMove(side, limits);
    }
    // Under infinite (or with no limit at all) and ponder the answer waits for
    // stop or ponderhit.
    const bool unlimited = !go.Timed() && !go.movetime && !go.depth && !go.nodes && !go.mate;
    if (go.infinite || unlimited) reporter.pondering = true;
    AwaitStop();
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
        Go(line);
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
    // Sizes in megabytes of 16-byte entries: the pawn table, and the two main
    // tables together.
    hash_default_mb = static_cast<int>((static_cast<unsigned>(PMAX_TT) + 1) * 16 >> 20);
    hash_max_mb = static_cast<int>((static_cast<unsigned>(MAX_TT) + 1) * 16 * 2 >> 20);
    have_position = true;
    StartProtocol();
    SetSearchReporter(&reporter);
    PrintIdentification();
    RunProtocol(NeverEnginesTurn, NoEngineTurn, HandleLine);
    SetSearchReporter(nullptr);
}
