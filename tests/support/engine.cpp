/*
 * Drives the engine's global state for tests and handles the files and commands around them. A
 * position is set up first, which also builds the tables on first use; moves are then played from
 * text and taken back in reverse order, all on the same globals, so tests in one process share one
 * board. Snapshots copy that state out, so a test can compare it before and after. The remaining
 * helpers run shell commands in a temporary directory and read test positions from disk.
 */
#include "tests/support/engine.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "position/position.h"
#include "search/tables_memory.h"
#include "shell/config.h"
#include "shell/startup.h"
#include "textio/fen.h"
#include "textio/game.h"
#include "textio/notation.h"

namespace {
constexpr int TEST_TABLES_MB = 3;
} // namespace

void ResetEngine() {
    static bool ready = false;
    if (!ready) {
        InitEngineTables();
        // Small tables (2^16 main entries) keep every test process light, above
        // all under the sanitizers; nothing here depends on their size.
        ResizeTables(TEST_TABLES_MB);
        ready = true;
    }
    Xoutput = OUTPUT_QUIET;
    StartingPosition();
    side = WHITE;
}

void SetupFen(const std::string& fen) {
    ResetEngine();
    side = LoadFENPosition(fen.c_str());
}

// Text that does not parse throws before the status is pushed or a move made. PushStatus comes
// before MakeMove so that TakeBack has the earlier status to pop, and side is flipped here by
// hand.
MOVE PlayText(const std::string& text) {
    MOVE m{};
    if (!ParsePlayerMove(text.c_str(), &m, 0)) throw std::runtime_error("bad move text " + text);
    PushStatus();
    MakeMove(&m);
    side = NextSide(side);
    return m;
}

// A bad text throws midway, and the moves before it stay played.
void PlayLine(const std::string& moves) {
    std::istringstream in(moves);
    std::string text;
    while (in >> text) PlayText(text);
}

void TakeBack() {
    RetractLastMove();
    PopStatus();
    side = NextSide(side);
}

// The cells are pointers, so equality needs the very same piece objects on the same squares, not
// just pieces of the same kind. The side to move is not compared.
bool Snapshot::operator==(const Snapshot& o) const {
    return std::memcmp(cells, o.cells, sizeof cells) == 0 &&
           std::memcmp(white, o.white, sizeof white) == 0 &&
           std::memcmp(black, o.black, sizeof black) == 0 && wking == o.wking && bking == o.bking &&
           gflags == o.gflags && ep == o.ep && mv_stack_p == o.mv_stack_p && cst_p == o.cst_p;
}

Snapshot TakeSnapshot() {
    Snapshot s;
    std::memcpy(s.cells, board, sizeof s.cells);
    std::memcpy(s.white, Wpieces, sizeof s.white);
    std::memcpy(s.black, Bpieces, sizeof s.black);
    // eval_bonus is scratch space of the generators and the evaluation, not state.
    for (int i = 0; i < 16; ++i) s.white[i].eval_bonus = s.black[i].eval_bonus = 0;
    s.wking = wking;
    s.bking = bking;
    s.gflags = gflags;
    s.ep = EnPassantSq;
    s.mv_stack_p = mv_stack_p;
    s.cst_p = cst_p;
    return s;
}

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

int RunCommand(const std::string& command, std::string* out, std::string* err) {
    std::string dir = MakeTempDir();
    // The parentheses make the redirections cover the whole command, even one such as "a; b".
    std::string full = "(" + command + ") >" + dir + "/out 2>" + dir + "/err";
    int status = std::system(full.c_str());
    if (out) *out = ReadAll(dir + "/out");
    if (err) *err = ReadAll(dir + "/err");
    std::system(("rm -rf " + dir).c_str());
    // A shell that did not exit normally, for instance one killed by a signal, gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string MakeTempDir() {
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char tmpl[] = "/tmp/tenby-test-XXXXXX";
    char* dir = mkdtemp(tmpl);
    if (!dir) throw std::runtime_error("mkdtemp failed");
    return dir;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

std::vector<PerftCase> LoadPerftCases(const std::string& path) {
    std::vector<PerftCase> cases;
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the perft file " + path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        PerftCase c;
        std::size_t semi = line.find(';');
        c.fen = line.substr(0, semi);
        while (!c.fen.empty() && c.fen.back() == ' ') c.fen.pop_back();
        while (semi != std::string::npos) {
            std::size_t next = line.find(';', semi + 1);
            // For the last field next is npos; the length is then huge and substr stops at the end
            // of the line.
            std::string field = line.substr(semi + 1, next - semi - 1);
            unsigned depth = 0;
            unsigned long long count = 0;
            if (std::sscanf(field.c_str(), " D%u %llu", &depth, &count) == 2) {
                // " D1 20 ;D2 400" gives {20, 400}. Depths must rise along the line, since a
                // smaller one later would cut off stored counts; a skipped depth stays 0.
                c.counts.resize(depth);
                c.counts[depth - 1] = count;
            }
            semi = next;
        }
        if (c.counts.empty())
            throw std::runtime_error("perft file " + path + ": no counts for " + c.fen);
        cases.push_back(c);
    }
    if (cases.empty()) throw std::runtime_error("no positions in the perft file " + path);
    return cases;
}

std::vector<std::string> TestPositions() {
    std::vector<std::string> fens;
    for (const char* file :
         {"/tests/data/bench.epd", "/tests/data/perft.epd", "/tests/data/tune-sample.txt"}) {
        // A file that cannot be opened adds no positions and does not throw, unlike in
        // LoadPerftCases.
        std::ifstream in(std::string(TENBY_SOURCE_DIR) + file);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            line = line.substr(0, line.find_first_of(";["));
            if (!line.empty()) fens.push_back(line);
        }
    }
    return fens;
}
