/*
 * Gives the fuzz targets a common starting state, ways to feed bytes to the engine, and checks on
 * the result. The first FuzzNewInput builds the engine's tables and records the settings; each
 * call then restores those settings and the start position, so an input does not inherit them from
 * the one before. Fatal engine messages become a FatalStop exception, which a target can outlive,
 * while a failed check prints its reason and aborts the process. Input bytes reach the engine as a
 * string, a scratch file or a replaced standard input.
 */
#include "tests/fuzz/harness.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "common/errors.h"
#include "eval/eval.h"
#include "eval/tables.h"
#include "movegen/movegen.h"
#include "position/material.h"
#include "position/position.h"
#include "search/endgame_tables.h"
#include "search/root.h"
#include "common/frontend.h"
#include "search/tables_memory.h"
#include "shell/config.h"
#include "shell/gamemoves.h"
#include "shell/input.h"
#include "shell/searchsettings.h"
#include "shell/startup.h"
#include "textio/fen.h"
#include "textio/game.h"
#include "textio/polyglot.h"
#include "textio/state.h"

namespace {

// Small tables (2^16 main entries): the targets search only a few plies, and a
// fuzzer runs for hours.
constexpr int FUZZ_TABLES_MB = 3;
// Deep enough to run the main search once, shallow enough for milliseconds.
constexpr int FUZZ_SEARCH_DEPTH = 3;

[[noreturn]] void ThrowFatal(const char* msg) {
    throw FatalStop{msg};
}

// Every setting an input may change, as start-up leaves it.
struct Settings {
    int pawn, knight, bishop, rook, queen;
    int crypted, traced, delta_margin, book_key;
    std::string book, trace, tables;
    int output, computer_side, time;
    bool book_best;
};

Settings Defaults;

Settings CurrentSettings() {
    // Filled by position, so the values must stand in the order of the fields of Settings; two int
    // values swapped would still compile. A new setting needs a field, a value here and a line in
    // RestoreSettings.
    Settings s{PAWN_V,   KNIGHT_V,     BISHOP_V, ROOK_V,  QUEEN_V,    IsCrypted,
               IsTraced, DELTAMARGIN,  BookKey,  book_s,  trace_file, table_path,
               Xoutput,  ComputerSide, max_time, BookBest};
    return s;
}

void RestoreSettings(const Settings& s) {
    PAWN_V = s.pawn;
    KNIGHT_V = s.knight;
    BISHOP_V = s.bishop;
    ROOK_V = s.rook;
    QUEEN_V = s.queen;
    IsCrypted = s.crypted;
    IsTraced = s.traced;
    BookKey = s.book_key;
    DELTAMARGIN = s.delta_margin;
    book_s = s.book;
    trace_file = s.trace;
    table_path = s.tables;
    // Tables an input loaded go with it; the next input starts without any.
    UnloadEndgameTables();
    SetEndgameTableCache(DEFAULT_TABLE_CACHE_MB);
    Xoutput = s.output;
    ComputerSide = s.computer_side;
    max_time = s.time;
    BookBest = s.book_best;
    // A polyglot book set by an input's option is no setting of start-up.
    ClosePolyglotBook();
    // Comes after the piece values are back, since the tables depend on them and an input may have
    // refilled them with its own values.
    FillMaterialTables();
}

void SetUpOnce() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    SetFatalErrorHandler(ThrowFatal);
    InitEngineTables();
    ResizeTables(FUZZ_TABLES_MB);
    Xoutput = OUTPUT_QUIET;
    // Recorded last, after Xoutput is set to quiet, so that each restore also silences the engine
    // when an input chose another output mode.
    Defaults = CurrentSettings();
}

// The pieces and status that make and take-back must restore.
struct Board {
    PIECE* cells[BOARD_CELLS];
    int types[32], squares[32];
    int flags, ep, stack;
};

Board TakeBoard() {
    Board b;
    std::memcpy(b.cells, board, sizeof b.cells);
    for (int i = 0; i < 16; ++i) {
        b.types[i] = Wpieces[i].type;
        b.squares[i] = Wpieces[i].square;
        b.types[16 + i] = Bpieces[i].type;
        b.squares[16 + i] = Bpieces[i].square;
    }
    b.flags = gflags;
    b.ep = EnPassantSq;
    b.stack = mv_stack_p;
    return b;
}

bool SameBoard(const Board& a, const Board& b) {
    // Compared member by member, not as one block: with eight-byte pointers, the 67 ints after
    // them take 268 bytes, which leaves 4 bytes of padding with unspecified values.
    return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 &&
           std::memcmp(a.types, b.types, sizeof a.types) == 0 &&
           std::memcmp(a.squares, b.squares, sizeof a.squares) == 0 && a.flags == b.flags &&
           a.ep == b.ep && a.stack == b.stack;
}

} // namespace

void FuzzNewInput() {
    SetUpOnce();
    RestoreSettings(Defaults);
    MaxSearchDepth = FUZZ_SEARCH_DEPTH;
    StartingPosition();
    side = WHITE;
}

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "\nfuzz check failed: %s\n", what);
    // Aborts rather than throws, so that no handler meant for FatalStop can swallow a failed
    // check.
    std::abort();
}

void RequireConsistentPosition(const char* where) {
    const std::string why = PositionInconsistency();
    if (why.empty()) return;
    std::fprintf(stderr, "\nposition damaged %s: %s\n%s\n", where, why.c_str(), ShowFENPosition());
    std::abort();
}

std::string TextOf(const uint8_t* data, size_t size) {
    // Zero bytes stay in the string, but code handed its c_str() stops at the first one.
    return std::string(reinterpret_cast<const char*>(data), size);
}

void ExerciseMoves() {
    int pieces = 0;
    StaticEval(&pieces);
    MOVE list[MOVE_LIST_SIZE];
    const int mine = side == WHITE ? FindAllWhiteMoves(list, -1) : FindAllBlackMoves(list, -1);
    Require(mine >= 0 && mine <= MOVE_LIST_SIZE, "move count within the list");
    MOVE other[MOVE_LIST_SIZE];
    const int theirs = side == WHITE ? FindAllBlackMoves(other, -1) : FindAllWhiteMoves(other, -1);
    Require(theirs >= 0 && theirs <= MOVE_LIST_SIZE, "move count within the list");
    MOVE captures[MOVE_LIST_SIZE];
    side == WHITE ? FindAllWhiteCapturesAndPromotions(captures)
                  : FindAllBlackCapturesAndPromotions(captures);

    MOVE checks[CHECK_LIST_SIZE];
    int checkers = 0;
    const int nchecks = side == WHITE ? WhiteKingInCheckInfo(checks, &checkers)
                                      : BlackKingInCheckInfo(checks, &checkers);
    if (nchecks > 0) {
        MOVE evasions[MOVE_LIST_SIZE];
        side == WHITE ? FindAllWhiteEvasions(evasions, checks, nchecks, checkers)
                      : FindAllBlackEvasions(evasions, checks, nchecks, checkers);
    }

    // A move from the list could then capture the king, so such positions get no further than move
    // generation.
    if (KingCanBeTaken()) return;
    const Board before = TakeBoard();
    for (int i = 0; i < mine; ++i) {
        // Status is saved before the move and popped after the take-back, in reverse order. Since
        // each round must end on the board it began with, the list generated once stays valid for
        // all of them.
        PushStatus();
        MakeMove(&list[i]);
        RetractLastMove();
        PopStatus();
        Require(SameBoard(before, TakeBoard()), "take-back restores the position");
    }
    RequireConsistentPosition("after making and taking back every move");
}

StdinFrom::StdinFrom(const uint8_t* data, size_t size) : saved_(dup(STDIN_FILENO)) {
    // The engine reads descriptor 0 itself: the bytes go there as a file.
    const std::string path = WriteScratchFile("stdin", data, size);
    const int in = open(path.c_str(), O_RDONLY);
    Require(saved_ >= 0 && in >= 0 && dup2(in, STDIN_FILENO) == STDIN_FILENO,
            "standard input replaced");
    close(in);
    ForgetStandardInput();
}

StdinFrom::~StdinFrom() {
    // A protocol loop leaves its input reader running to the end of its input.
    StopInputReaderAtEnd();
    // Only after the reader has stopped, or it could go on reading from the restored descriptor.
    dup2(saved_, STDIN_FILENO);
    close(saved_);
    ForgetStandardInput();
}

const std::string& ScratchDir() {
    // Never destroyed, so the removal at exit can still read it.
    // Memory-backed when the machine has it: targets write a file per input.
    static const std::string* dir = [] {
        std::string tmpl = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        tmpl += "/tenby-fuzz-XXXXXX";
        const char* made = mkdtemp(tmpl.data());
        Require(made != nullptr, "scratch directory created");
        // mkdtemp writes the name into tmpl, which dies with this lambda, so the path is copied.
        return new std::string(made);
    }();
    // std::abort skips exit handlers, so a failed Require leaves the directory and the files in it
    // behind.
    static const bool removed_at_exit = std::atexit([] { std::filesystem::remove_all(*dir); }) == 0;
    (void)removed_at_exit;
    return *dir;
}

std::string WriteScratchFile(const char* name, const uint8_t* data, size_t size) {
    const std::string path = ScratchDir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    Require(f != nullptr, "scratch file opened");
    // With size 0 the data pointer is not touched, and fopen has already created or emptied the
    // file, so no bytes of an earlier input remain.
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}
