/*
 * Support for tests that talk to a running engine: scratch folders, reading of its output lines,
 * and a mirror game on the test process's own global board. MirrorStart sets that board up, and
 * the other mirror functions then read or advance it, so a test follows one game at a time.
 */
#include "tests/shell/session_util.h"

#include <fstream>
#include <sstream>

#include "movegen/movegen.h"
#include "position/position.h"
#include "shell/gamemoves.h"
#include "tests/support/engine.h"
#include "textio/notation.h"

ScratchDir::ScratchDir(const std::string& config) : path_(MakeTempDir()) {
    if (!config.empty()) Write("config.ini", config);
}

ScratchDir::~ScratchDir() {
    RunCommand("rm -rf " + path_, nullptr, nullptr);
}

void ScratchDir::Write(const std::string& name, const std::string& text) const {
    WriteFile(path_ + "/" + name, text);
}

std::string ScratchDir::Read(const std::string& name) const {
    // Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void MirrorStart(const std::string& fen) {
    if (fen.empty())
        ResetEngine();
    else
        SetupFen(fen);
}

bool MirrorPlay(const std::string& text) {
    MOVE m{};
    if (!ParsePlayerMove(text.c_str(), &m, 0) || !IsLegalGameMove(m)) return false;
    // The status is saved before the move changes it, and rejected text returns before this point.
    PushStatus();
    MakeMove(&m);
    side = NextSide(side);
    return true;
}

std::string MirrorAnyMove(int index) {
    MOVE list[MOVE_LIST_SIZE];
    int legal = 0;
    const int count = LegalMoveList(side, list, &legal);
    if (legal == 0) return "";
    // The index wraps over the legal moves: 7 with three of them picks number 1, counting from 0.
    // Entries with prom 0 are passed over without being counted.
    int k = index % legal;
    for (int i = 0; i < count; ++i) {
        if (list[i].prom == 0) continue;
        if (k-- == 0) return TranslateMoves(&list[i]);
    }
    return "";
}

bool MirrorHasMoves() {
    return !MirrorAnyMove(0).empty();
}

std::string MoveOfLine(const std::string& line) {
    std::istringstream in(line);
    std::string word, move;
    in >> word >> move;
    // The second word is the move, so "bestmove e2e4" gives "e2e4"; a line with fewer words gives
    // "".
    return move;
}

int CountLines(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const std::string& l : lines)
        if (l.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}
