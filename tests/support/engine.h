// Test helpers: engine tables built once, positions set up quietly, moves played
// from text, snapshots of the whole position, and runs of the real binary.
#pragma once

#include <string>
#include <vector>

#include "eval/state.h"
#include "movegen/state.h"
#include "position/state.h"
#include "common/frontend.h"
#include "search/state.h"
#include "shell/searchsettings.h"
#include "shell/config.h"
#include "textio/state.h"

// Builds the tables once per process (keys, material and pawn tables, the
// hash tables), and sets up the start position with White to move.
void ResetEngine();
// Sets up a FEN position quietly; side is set from it.
void SetupFen(const std::string& fen);
// Plays space-separated move texts as game moves (PushStatus + MakeMove).
void PlayLine(const std::string& moves);
// Plays one move text as a game move; returns the move played.
MOVE PlayText(const std::string& text);
// Takes back the last move (RetractLastMove + PopStatus).
void TakeBack();

// Everything make and take-back must restore.
struct Snapshot {
    PIECE* cells[BOARD_CELLS];
    PIECE white[16], black[16];
    int wking, bking, gflags, ep, mv_stack_p, cst_p;
    bool operator==(const Snapshot& o) const;
};
Snapshot TakeSnapshot();

// Runs a command in a shell; returns its exit code and fills out with stdout
// and err with stderr (either may be null).
int RunCommand(const std::string& command, std::string* out, std::string* err);
// A fresh empty directory for a test, removed by the caller if it likes.
std::string MakeTempDir();
void WriteFile(const std::string& path, const std::string& text);

// The positions of the shared perft file: FEN and per-depth counts.
struct PerftCase {
    std::string fen;
    std::vector<unsigned long long> counts; // counts[d - 1] for depth d
};
// The perft file of the tests' data, a copy of the shared one.
inline const std::string PERFT_FILE = TENBY_SOURCE_DIR "/tests/data/perft.epd";
// Throws std::runtime_error, which fails the test, when the file cannot be read,
// holds no position, or has a position without counts.
std::vector<PerftCase> LoadPerftCases(const std::string& path = PERFT_FILE);
// The FENs of the bench and perft files and of the tuning sample, a few thousand
// positions of every kind.
std::vector<std::string> TestPositions();
