// Gaviota endgame tables: the tables in use, the search's win/draw/loss probe and
// the root's choice by distance to mate.
#include "search/endgame_tables.h"

#include <gtb-probe.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <vector>

#include "common/castling.h"
#include "common/side.h"
#include "common/squares.h"
#include "common/text.h"
#include "search/search.h"
#include "search/side_ops.h"
#include "search/threads.h"

using namespace search_ops;

int EndgameTableMen = 0;

namespace {

// Of the cache, 96 parts in 128 keep win/draw/loss results, what the search asks
// at every node; the rest keeps distances to mate, which only the root asks.
constexpr int WDL_CACHE_SHARE = 96;
// A node with this many plies or more left to search may read the disk (the hard
// probe): a subtree of some size hangs on the answer. The nodes nearer the leaves,
// far the most numerous, take only what the cache already holds (the soft probe),
// so that a large set of tables never stalls the search on reads there.
constexpr int HARD_PROBE_DEPTH = 2;
// The longest line the root reports from the tables.
constexpr int MAX_TABLE_LINE = 24;
constexpr const char* WITHOUT_TABLES = "; playing without endgame tables";

// The tables in use.
struct Tables {
    const char** folders = nullptr; // the library's list; null while none are loaded
    std::string path;               // as it was given
    int cache_mb = DEFAULT_TABLE_CACHE_MB;
};
Tables tables;

std::atomic<uint64_t> hits{0};

// The library's memory goes back before the program ends, so that a leak checker
// finds none of it.
struct UnloadAtExit {
    ~UnloadAtExit() { UnloadEndgameTables(); }
};
UnloadAtExit unload_at_exit;

std::size_t CacheBytes() {
    return static_cast<std::size_t>(tables.cache_mb) << 20;
}

// ---------------------------------------------------------------- the board

// The library numbers squares a1 = 0 to h8 = 63, as boardXY does, and its piece
// kinds are ours (of either colour) less one.
static_assert(tb_A1 == 0 && tb_H8 == 63 && tb_NOSQUARE == 64);
static_assert(tb_PAWN == WPAWN - 1 && tb_QUEEN == WQUEEN - 1 && tb_KING == WKING - 1);
static_assert(BPAWN % BLACK_OFFSET == WPAWN && BKING % BLACK_OFFSET == WKING);

// One side's men as the library takes them, the king first, each list closed by
// its terminator.
struct SideMen {
    unsigned squares[17];
    unsigned char pieces[17];
};

// The position on the board as the library takes it.
struct TablePosition {
    unsigned stm = tb_WHITE_TO_MOVE;
    unsigned ep = tb_NOSQUARE;
    SideMen white, black;
    int men = 2;
};

// Lists side S's men into out; false once the board holds more men than the
// tables in use (counted in *men, kings included).
template <int S> bool ListSide(SideMen* out, int* men) {
    out->squares[0] = static_cast<unsigned>(boardXY[KingSquare<S>()]);
    out->pieces[0] = tb_KING;
    int n = 1;
    for (const PIECE* p = Pool<S>()[0].next; p; p = p->next, ++n) {
        if (++*men > EndgameTableMen) return false;
        out->squares[n] = static_cast<unsigned>(boardXY[p->square]);
        out->pieces[n] = static_cast<unsigned char>(p->type % BLACK_OFFSET - 1);
    }
    out->squares[n] = tb_NOSQUARE;
    out->pieces[n] = tb_NOPIECE;
    return true;
}

// Whether a castling right is left: the tables hold positions without any.
bool CastlingRightLeft() {
    for (const Castling& c : Castlings) {
        const bool white = c.rook == WROOK;
        const int king_moved = white ? W_KING_MOVED : B_KING_MOVED;
        if ((white ? wking : bking) == c.king_from && board[c.rook_from]->type == c.rook &&
            !(gflags & (king_moved | c.rook_moved)))
            return true;
    }
    return false;
}

// The position on the board with stm to move; false when the tables in use
// cannot hold it.
bool Describe(int stm, TablePosition* p) {
    if (!ListSide<WHITE>(&p->white, &p->men) || !ListSide<BLACK>(&p->black, &p->men) ||
        CastlingRightLeft())
        return false;
    p->stm = stm == WHITE ? tb_WHITE_TO_MOVE : tb_BLACK_TO_MOVE;
    // The board keeps an en-passant square only where a pawn stands to take there.
    if (EnPassantSq) p->ep = static_cast<unsigned>(boardXY[EnPassantSq]);
    return true;
}

// What the library's answer means for stm: 1 a win, 0 a draw, -1 a loss. False
// for an answer that is none (a position it calls illegal, or unknown).
bool OutcomeFor(int stm, unsigned info, int* outcome) {
    if (info == tb_DRAW) {
        *outcome = 0;
        return true;
    }
    if (info != tb_WMATE && info != tb_BMATE) return false;
    *outcome = (info == tb_WMATE) == (stm == WHITE) ? 1 : -1;
    return true;
}

// ---------------------------------------------------------------- the root

// The score, by distance to mate, that the position on the board gives `mover`,
// whose move has just made it: a mate N plies from the root scores MATE_SCORE - N,
// being mated N plies from it N - MATE_SCORE, as the search scores mates. False
// when the tables do not know the position.
bool ScoreAfterMove(int mover, int* score) {
    const int stm = Other(mover);
    TablePosition p;
    if (!Describe(stm, &p)) return false;
    if (p.men == 2) { // two bare kings, a position no table holds
        *score = 0;
        return true;
    }
    unsigned info = tb_UNKNOWN, plies = 0;
    int outcome = 0;
    if (!tb_probe_hard(p.stm, p.ep, tb_NOCASTLE, p.white.squares, p.black.squares, p.white.pieces,
                       p.black.pieces, &info, &plies) ||
        !OutcomeFor(stm, info, &outcome))
        return false;
    hits.fetch_add(1, std::memory_order_relaxed);
    // The side to move mates, or is mated, in `plies`: one ply later from the root.
    *score = -outcome * (MATE_SCORE - static_cast<int>(plies) - 1);
    return true;
}

// A legal move of a list, by its place there, and the score the tables give it.
struct ScoredMove {
    int index;
    int score;
};

// Scores the legal moves of list (excluded moves skipped) for stm by the tables,
// best first and in the list's order among equals. Returns their count, or -1
// when a move's position is not in the tables.
int ScoreByTables(int stm, const MOVE* list, int count, ScoredMove* scored) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (IsExcluded(list[i])) continue;
        Make(&list[i]);
        int score = 0;
        const bool known = ScoreAfterMove(stm, &score);
        TakeBack();
        if (!known) return -1;
        scored[n++] = ScoredMove{i, score};
    }
    std::stable_sort(scored, scored + n,
                     [](const ScoredMove& a, const ScoredMove& b) { return a.score > b.score; });
    return n;
}

// The line the tables play from stm's move `first`: each side's best move in
// turn, to the mate or MAX_TABLE_LINE plies; a draw gives the reply to expect only.
void TableLine(int stm, MOVE first, int score, LINE* line) {
    const int longest = score == 0 ? 2 : MAX_TABLE_LINE;
    line->moves[0] = first;
    line->length = 1;
    Make(&first);
    MOVE replies[MOVE_LIST_SIZE];
    ScoredMove scored[MOVE_LIST_SIZE];
    for (int s = Other(stm); line->length < longest; s = Other(s)) {
        const int count = AllMoves(s, replies, -1);
        int unused = -1;
        if (ExcludeIllegalMoves(s, replies, count, &unused) == 0 ||
            ScoreByTables(s, replies, count, scored) <= 0)
            break;
        line->moves[line->length++] = replies[scored[0].index];
        Make(&replies[scored[0].index]);
    }
    for (int i = 0; i < line->length; ++i) TakeBack();
}

// ---------------------------------------------------------------- loading

// A table file: its stem names the endgame ("kqk"), scheme is its compression.
struct TableFile {
    std::string path, stem;
    int scheme;
};

// Reads "<stem>.gtb.cp<1..4>", the stem two kings and up to three other men, 'k'
// first, as the library names its files; false for any other name.
bool ParseTableName(const std::string& name, TableFile* file) {
    const std::size_t suffix = name.find(".gtb.cp");
    if (suffix == std::string::npos || suffix + 8 != name.size()) return false;
    const char digit = name.back();
    const std::string stem = name.substr(0, suffix);
    if (digit < '1' || digit > '4' || stem.size() < 3 || stem.size() > 5 || stem[0] != 'k' ||
        std::count(stem.begin(), stem.end(), 'k') != 2 ||
        stem.find_first_not_of("kqrbnp") != std::string::npos)
        return false;
    file->stem = stem;
    file->scheme = digit - '0';
    return true;
}

// The folders of a path, separated by ';'.
std::vector<std::string> Folders(const std::string& path) {
    std::vector<std::string> folders;
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find(';', start);
        std::string folder = TrimBlanks(std::string_view(path).substr(start, end - start));
        if (!folder.empty()) folders.push_back(std::move(folder));
        if (end == std::string::npos) return folders;
        start = end + 1;
    }
}

// Adds the table files of folder to *files; what is wrong with the folder, or "".
std::string FindTableFiles(const std::string& folder, std::vector<TableFile>* files) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return "no folder " + folder;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        TableFile file;
        if (!ParseTableName(it->path().filename().string(), &file)) continue;
        file.path = it->path().string();
        files->push_back(std::move(file));
    }
    return error ? "cannot read the folder " + folder : "";
}

// The compression the library is told of (it opens the files of one only): the
// fourth, its default, when there are such files; else the second or third, that of
// more files. Never the first: its decoder runs wild on a damaged block, and a
// block's damage shows only when it is decoded, in the middle of a search.
int ChosenScheme(const std::vector<TableFile>& files) {
    int count[tb_CP4 + 1] = {};
    for (const TableFile& f : files) ++count[f.scheme];
    if (count[tb_CP4] > 0) return tb_CP4;
    if (count[tb_CP2] == 0 && count[tb_CP3] == 0) return 0;
    return count[tb_CP3] > count[tb_CP2] ? tb_CP3 : tb_CP2;
}

TableLoad Refused(const std::string& why) {
    return TableLoad{false, why + WITHOUT_TABLES};
}

} // namespace

TableLoad LoadEndgameTables(const std::string& path) {
    UnloadEndgameTables();
    const std::string given = TrimBlanks(path);
    if (given.empty() || given == "<empty>") return TableLoad{};
    const std::vector<std::string> folders = Folders(given);
    if (folders.empty()) return Refused("no folder in the table path " + given);
    std::vector<TableFile> files;
    for (const std::string& folder : folders)
        if (const std::string fault = FindTableFiles(folder, &files); !fault.empty())
            return Refused(fault);
    const int scheme = ChosenScheme(files);
    if (scheme == 0 && !files.empty())
        return Refused(given + " holds tables of the first compression only (*.gtb.cp1), "
                               "which Tenby does not read: use those of the fourth (*.gtb.cp4)");
    if (scheme == 0) return Refused("no Gaviota table (*.gtb.cp2 to *.gtb.cp4) in " + given);
    int used = 0;
    for (const TableFile& f : files) {
        if (f.scheme != scheme) continue;
        if (const std::string fault = TableFileFault(f.path, f.stem); !fault.empty())
            return Refused(f.path + " " + fault);
        ++used;
    }

    tables.folders = tbpaths_init();
    for (const std::string& folder : folders)
        if (tables.folders) tables.folders = tbpaths_add(tables.folders, folder.c_str());
    if (!tables.folders) return Refused("no memory for the table path");
    tb_init(0, scheme, tables.folders); // verbosity 0: the library prints nothing
    tbcache_init(CacheBytes(), WDL_CACHE_SHARE);
    const unsigned available = tb_availability();
    const int men = available & 16 ? 5 : available & 4 ? 4 : available & 1 ? 3 : 0;
    if (men == 0) {
        UnloadEndgameTables();
        return Refused("the library found no table in " + given);
    }
    EndgameTableMen = men;
    tables.path = given;
    return TableLoad{true, "Gaviota endgame tables of up to " + std::to_string(men) +
                               " men: " + std::to_string(used) + " files in " + given};
}

void UnloadEndgameTables() {
    EndgameTableMen = 0;
    tables.path.clear();
    if (!tables.folders) return;
    tbcache_done();
    tb_done();
    tables.folders = tbpaths_done(tables.folders);
}

const std::string& EndgameTablePath() {
    return tables.path;
}

void SetEndgameTableCache(int mb) {
    tables.cache_mb = std::clamp(mb, MIN_TABLE_CACHE_MB, MAX_TABLE_CACHE_MB);
    if (tables.folders) tbcache_restart(CacheBytes(), WDL_CACHE_SHARE);
}

int EndgameTableCacheMb() {
    return tables.cache_mb;
}

uint64_t EndgameTableHits() {
    return hits.load(std::memory_order_relaxed);
}

void ResetEndgameTableHits() {
    hits.store(0, std::memory_order_relaxed);
}

bool ProbeEndgameTablesAt(int stm, int distance, int depth, int* score) {
    TablePosition p;
    // Two bare kings are the evaluation's dead draw; no table holds them.
    if (!Describe(stm, &p) || p.men == 2) return false;
    unsigned info = tb_UNKNOWN;
    int outcome = 0;
    // The library takes a lock inside either probe: it serves every thread.
    const auto probe = depth >= HARD_PROBE_DEPTH ? tb_probe_WDL_hard : tb_probe_WDL_soft;
    if (!probe(p.stm, p.ep, tb_NOCASTLE, p.white.squares, p.black.squares, p.white.pieces,
               p.black.pieces, &info) ||
        !OutcomeFor(stm, info, &outcome))
        return false;
    hits.fetch_add(1, std::memory_order_relaxed);
    *score = outcome * (TABLE_WIN_SCORE - distance);
    return true;
}

bool MoveFromEndgameTables(int stm, MOVE* list, int count, SearchResult* result) {
    TablePosition root;
    if (EndgameTableMen == 0 || !Describe(stm, &root)) return false;
    ScoredMove scored[MOVE_LIST_SIZE];
    const int legal = ScoreByTables(stm, list, count, scored);
    if (legal <= 0) return false;
    // The best line is the search's; under MultiPV the next best follow it, each
    // reported with its rank.
    SearchState& S = TheSearch;
    const int lines = std::min(S.limits.multipv, legal);
    LINE further;
    for (int k = 0; k < lines; ++k) {
        LINE* line = k == 0 ? &S.GlobalPV : &further;
        TableLine(stm, list[scored[k].index], scored[k].score, line);
        S.reporter->Iteration(IterationReport{line->length, scored[k].score, SearchElapsed(),
                                              SearchNodes(), false, line, lines > 1 ? k + 1 : 0});
    }
    S.ngmax = scored[0].score;
    *result = SearchResult{};
    result->move = list[scored[0].index];
    result->ponder = S.GlobalPV.length > 1 ? S.GlobalPV.moves[1] : MOVE{};
    result->score = S.ngmax;
    result->depth = S.GlobalPV.length;
    return true;
}
