// Gaviota endgame tables: what a path, good or bad, leaves the engine with; the
// checks of table files; the root's play by distance to mate and the search's
// win/draw/loss scores. The tests that need the tables of Debian's gaviotatb
// package are skipped where it is not installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "movegen/movegen.h"
#include "position/position.h"
#include "search/endgame_tables.h"
#include "search/root.h"
#include "search/search.h"
#include "search/tables_memory.h"
#include "tests/support/engine.h"
#include "textio/notation.h"

namespace {

const std::string DEBIAN_TABLES = "/usr/share/gaviotatb/gtb4";
const std::string WITHOUT = "; playing without endgame tables";

bool TablesInstalled() {
    return std::filesystem::is_directory(DEBIAN_TABLES);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the little-endian 32-bit word `word` of a file's bytes.
void SetWord(std::string* bytes, std::size_t word, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) (*bytes)[4 * word + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

std::uint32_t GetWord(const std::string& bytes, std::size_t word) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[4 * word + i]))
                 << (8 * i);
    return value;
}

// Records what the root driver reports.
struct Recorder : SearchReporter {
    std::vector<IterationReport> iterations;
    std::vector<LINE> lines;
    void Iteration(const IterationReport& r) override {
        iterations.push_back(r);
        lines.push_back(*r.pv);
    }
};

class EndgameTables : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        dir_ = MakeTempDir();
    }
    void TearDown() override {
        UnloadEndgameTables();
        SetEndgameTableCache(DEFAULT_TABLE_CACHE_MB);
        std::filesystem::remove_all(dir_);
    }
    // The root driver for the side to move, no deeper than depth, with no clock.
    SearchResult Search(int depth, int threads = 1) {
        SearchLimits limits;
        limits.infinite = true;
        limits.depth = depth;
        limits.threads = threads;
        limits.reporter = &recorder_;
        return GetBestMove(side, limits);
    }
    // The engine against itself from the position set up, every move by the root
    // driver, until the side to move has none or max_plies are played. Returns the
    // plies played; *scores gets each move's score from its mover's view.
    int SelfPlay(int max_plies, std::vector<int>* scores) {
        for (int ply = 0; ply < max_plies; ++ply) {
            const SearchResult r = Search(4);
            if (r.end != SearchEnd::Move) return ply;
            scores->push_back(r.score);
            PushStatus();
            MakeMove(&r.move);
            side = NextSide(side);
        }
        return max_plies;
    }
    void LoadDebianTables() {
        const TableLoad load = LoadEndgameTables(DEBIAN_TABLES);
        ASSERT_TRUE(load.loaded) << load.message;
    }
    std::string dir_;
    Recorder recorder_;
};

// The Debian set: its five tables of three men, the path and the cache as given;
// an empty path, or a GUI's "<empty>", puts them away without a word.
TEST_F(EndgameTables, DebianSetLoadsAndEmptyPathsPutItAway) {
    if (!TablesInstalled()) GTEST_SKIP() << DEBIAN_TABLES << " is not installed";
    const TableLoad load = LoadEndgameTables(" " + DEBIAN_TABLES + " ");
    EXPECT_TRUE(load.loaded);
    EXPECT_EQ(load.message, "Gaviota endgame tables of up to 3 men: 5 files in " + DEBIAN_TABLES);
    EXPECT_EQ(EndgameTableMen, 3);
    EXPECT_EQ(EndgameTablePath(), DEBIAN_TABLES);
    // The cache is held to its range and may change under tables in use.
    SetEndgameTableCache(0);
    EXPECT_EQ(EndgameTableCacheMb(), MIN_TABLE_CACHE_MB);
    SetEndgameTableCache(MAX_TABLE_CACHE_MB + 1);
    EXPECT_EQ(EndgameTableCacheMb(), MAX_TABLE_CACHE_MB);
    SetEndgameTableCache(8);
    SetupFen("8/8/8/4k3/8/8/8/4K2Q w - - 0 1");
    EXPECT_EQ(Search(1).score, MATE_SCORE - 13);
    for (const std::string empty : {"", "<empty>"}) {
        LoadDebianTables();
        const TableLoad none = LoadEndgameTables(empty);
        EXPECT_FALSE(none.loaded);
        EXPECT_EQ(none.message, "");
        EXPECT_EQ(EndgameTableMen, 0);
        EXPECT_EQ(EndgameTablePath(), "");
    }
}

// A path that gives no usable tables says why, puts away the tables in use, and
// the engine searches on without them.
TEST_F(EndgameTables, BadPathsLeaveTheEngineSearchingWithoutTables) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string& dir)> make; // returns the path
        std::string told;
    };
    const std::vector<Case> cases = {
        {"a missing folder", [](const std::string& d) { return d + "/none"; }, "no folder "},
        {"no folder at all", [](const std::string&) { return " ; ;"; },
         "no folder in the table path ; ;"},
        {"an empty folder", [](const std::string& d) { return d; }, "no Gaviota table"},
        {"random bytes for a table",
         [](const std::string& d) {
             std::string bytes(5000, '\0');
             for (std::size_t i = 0; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(i * 7919 % 251);
             WriteFile(d + "/kqk.gtb.cp4", bytes);
             return d;
         },
         "/kqk.gtb.cp4 is no table file (its header is damaged)"},
        {"a few bytes of text",
         [](const std::string& d) {
             WriteFile(d + "/krk.gtb.cp4", "garbage\n");
             return d;
         },
         "/krk.gtb.cp4 is no table file (its size is wrong)"},
        {"tables of the first compression",
         [](const std::string& d) {
             WriteFile(d + "/kqk.gtb.cp1", "whatever");
             return d;
         },
         "holds tables of the first compression only"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directory(dir_);
        if (TablesInstalled()) LoadDebianTables();
        const TableLoad load = LoadEndgameTables(c.make(dir_));
        EXPECT_FALSE(load.loaded) << c.what;
        EXPECT_NE(load.message.find(c.told), std::string::npos) << c.what << ": " << load.message;
        EXPECT_EQ(load.message.substr(load.message.size() - WITHOUT.size()), WITHOUT) << c.what;
        EXPECT_EQ(EndgameTableMen, 0) << c.what;
        EXPECT_EQ(EndgameTablePath(), "") << c.what;
        SetupFen("8/8/8/4k3/8/8/8/4K2Q w - - 0 1");
        const SearchResult r = Search(3);
        EXPECT_EQ(r.end, SearchEnd::Move) << c.what;
        EXPECT_LT(r.score, MATE_THRESHOLD) << c.what;
        EXPECT_EQ(EndgameTableHits(), 0u) << c.what;
    }
}

// The check of a table file before the library sees it: a sound file passes;
// each kind of damage that would have the library read out of bounds is named.
// One damaged file among sound ones keeps the whole folder out.
TEST_F(EndgameTables, DamagedTableFilesAreRefused) {
    if (!TablesInstalled()) GTEST_SKIP() << DEBIAN_TABLES << " is not installed";
    const std::string sound = ReadBytes(DEBIAN_TABLES + "/kqk.gtb.cp4");
    ASSERT_GT(sound.size(), 100u);
    const std::uint32_t start = GetWord(sound, 8); // where the blocks start
    struct Case {
        const char* what;
        std::function<void(std::string*)> damage;
        std::string told;
    };
    const std::vector<Case> cases = {
        {"another block size", [](std::string* b) { SetWord(b, 2, 8192); }, "header is damaged"},
        {"a tail longer than a block", [](std::string* b) { SetWord(b, 4, 20000); },
         "header is damaged"},
        {"blocks starting past the end",
         [](std::string* b) { SetWord(b, 8, static_cast<std::uint32_t>(b->size() + 4)); },
         "runs past the file"},
        {"a byte more than the index says", [](std::string* b) { b->push_back('x'); },
         "does not match its size"},
        {"a block ending before it starts",
         [](std::string* b) { SetWord(b, 11, GetWord(*b, 10) - 1); }, "out of bounds"},
        {"one block a side instead of two",
         [start](std::string* b) {
             // The index cut to three entries; the blocks move up behind it.
             const std::uint32_t cut = start - 8, first = GetWord(*b, 10), second = GetWord(*b, 12);
             std::string shorter =
                 b->substr(0, 40) + b->substr(40, 12) + b->substr(first, second - first);
             SetWord(&shorter, 8, start - 8);
             SetWord(&shorter, 10, cut);
             SetWord(&shorter, 11, GetWord(*b, 11) - 8);
             SetWord(&shorter, 12, static_cast<std::uint32_t>(shorter.size()));
             *b = shorter;
         },
         "do not cover the table's positions"},
    };
    EXPECT_EQ(TableFileFault(DEBIAN_TABLES + "/kqk.gtb.cp4", "kqk"), "");
    // The pawn ending's file under a piece ending's name has other blocks.
    EXPECT_NE(TableFileFault(DEBIAN_TABLES + "/kpk.gtb.cp4", "kqk"), "");
    for (const Case& c : cases) {
        std::string bytes = sound;
        c.damage(&bytes);
        const std::string file = dir_ + "/kqk.gtb.cp4";
        WriteFile(file, bytes);
        const std::string fault = TableFileFault(file, "kqk");
        EXPECT_NE(fault.find(c.told), std::string::npos) << c.what << ": " << fault;
        for (const char* other : {"krk", "kpk", "kbk", "knk"})
            std::filesystem::copy_file(DEBIAN_TABLES + "/" + other + ".gtb.cp4",
                                       dir_ + "/" + other + ".gtb.cp4",
                                       std::filesystem::copy_options::overwrite_existing);
        const TableLoad load = LoadEndgameTables(dir_);
        EXPECT_FALSE(load.loaded) << c.what;
        EXPECT_EQ(load.message, file + " " + fault + WITHOUT) << c.what;
    }
}

// Both sides play by distance to mate: the winner mates in exactly the plies the
// table gives the start, whichever side is to move and whichever colour wins,
// through a promotion in the pawn endings. The first report is the mate score.
TEST_F(EndgameTables, EnginesMateInExactlyTheTablesDistance) {
    if (!TablesInstalled()) GTEST_SKIP() << DEBIAN_TABLES << " is not installed";
    LoadDebianTables();
    struct Case {
        const char* fen;
        int plies; // the table's distance to mate of the start
        bool winner_to_move;
    };
    const Case cases[] = {
        {"8/8/8/4k3/8/8/8/4K2Q w - - 0 1", 13, true},
        {"8/8/8/2k5/8/8/3K4/3Q4 b - - 0 1", 14, false},
        {"8/8/8/3k4/8/8/8/R3K3 w - - 0 1", 27, true},
        {"r3k3/8/8/8/3K4/8/8/8 b - - 0 1", 27, true},
        {"4k3/8/4K3/4P3/8/8/8/8 w - - 0 1", 21, true},
        {"8/4k3/8/8/4K3/8/4P3/8 w - - 0 1", 33, true},
        {"8/4p3/8/4k3/8/8/4K3/8 b - - 0 1", 33, true},
    };
    for (const Case& c : cases) {
        SetupFen(c.fen);
        recorder_ = Recorder{};
        std::vector<int> scores;
        const int played = SelfPlay(100, &scores);
        EXPECT_EQ(played, c.plies) << c.fen;
        EXPECT_TRUE(KingInCheck(side)) << c.fen << ": the game ends in mate";
        ASSERT_FALSE(scores.empty());
        const int mate = MATE_SCORE - c.plies;
        EXPECT_EQ(scores[0], c.winner_to_move ? mate : -mate) << c.fen;
        ASSERT_FALSE(recorder_.iterations.empty());
        EXPECT_EQ(recorder_.iterations[0].score, scores[0]) << c.fen;
        EXPECT_GT(recorder_.lines[0].length, 1) << c.fen;
    }
}

// Under MultiPV the root reports as many moves as asked, ranked by the tables.
TEST_F(EndgameTables, MultiPvRanksTheMovesByTheTables) {
    if (!TablesInstalled()) GTEST_SKIP() << DEBIAN_TABLES << " is not installed";
    LoadDebianTables();
    SetupFen("8/8/8/4k3/8/8/8/4K2Q w - - 0 1");
    SearchLimits limits;
    limits.infinite = true;
    limits.depth = 4;
    limits.multipv = 3;
    limits.reporter = &recorder_;
    const SearchResult r = GetBestMove(side, limits);
    EXPECT_EQ(r.score, MATE_SCORE - 13);
    ASSERT_EQ(recorder_.iterations.size(), 3u);
    EXPECT_TRUE(SameMove(recorder_.lines[0].moves[0], r.move));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(recorder_.iterations[k].multipv, k + 1);
        if (k > 0) {
            EXPECT_LE(recorder_.iterations[k].score, recorder_.iterations[k - 1].score);
            EXPECT_FALSE(SameMove(recorder_.lines[k].moves[0], recorder_.lines[0].moves[0]));
        }
    }
}

// A drawn pawn ending: neither side ever leaves the draw. The side with the pawn
// plays the tables' best, so a slip of the defence would show as a won score.
TEST_F(EndgameTables, DrawnPawnEndingIsHeld) {
    if (!TablesInstalled()) GTEST_SKIP() << DEBIAN_TABLES << " is not installed";
    LoadDebianTables();
    SetupFen("8/8/8/8/8/4k3/4P3/4K3 w - - 0 1");
    std::vector<int> scores;
    EXPECT_EQ(SelfPlay(60, &scores), 60);
    for (int score : scores) EXPECT_EQ(score, 0);
}

// Castling rights are beyond the tables: the root searches as it would without
// them, and the search below it probes nothing.
TEST_F(EndgameTables, CastlingRightKeepsTheTablesOut) {
    if (!TablesInstalled()) GTEST_SKIP() << DEBIAN_TABLES << " is not installed";
    LoadDebianTables();
    SetupFen("8/8/8/3k4/8/8/8/R3K3 w Q - 0 1");
    const SearchResult r = Search(1);
    EXPECT_EQ(r.depth, 1);
    EXPECT_LT(r.score, MATE_THRESHOLD);
    EXPECT_EQ(EndgameTableHits(), 0u);
}

// With four men the search meets the tables below the root: a win scores above
// any evaluation and below every mate, the sooner the better, and counts its
// hits; on one thread and on several.
TEST_F(EndgameTables, SearchScoresTableWinsBelowMates) {
    if (!TablesInstalled()) GTEST_SKIP() << DEBIAN_TABLES << " is not installed";
    LoadDebianTables();
    struct Case {
        const char* fen;
        const char* move;
        int sign; // of the score for the side to move
    };
    const Case cases[] = {
        {"8/8/8/8/5k2/8/1p6/1Q2K3 w - - 0 1", "b1b2", 1},   // the pawn taken: KQK won
        {"8/8/8/8/5k2/8/1p6/1Q2K3 b - - 0 1", nullptr, -1}, // Black cannot save it
        {"k7/8/8/8/8/4N3/6q1/7K w - - 0 1", nullptr, 0},    // the queen taken: KNK drawn
    };
    for (int threads : {1, 2}) {
        for (const Case& c : cases) {
            SetupFen(c.fen);
            ClearTables(); // no score from the last case's entries: each probes anew
            const SearchResult r = Search(6, threads);
            ASSERT_EQ(r.end, SearchEnd::Move) << c.fen;
            if (c.move) {
                EXPECT_STREQ(TranslateMoves(&r.move), c.move) << c.fen;
            }
            if (c.sign == 0) {
                EXPECT_EQ(r.score, 0) << c.fen;
            } else {
                EXPECT_GT(c.sign * r.score, TABLE_WIN_SCORE - 2 * MAX_PLY) << c.fen;
                EXPECT_LT(c.sign * r.score, TABLE_WIN_SCORE) << c.fen;
            }
            EXPECT_GT(EndgameTableHits(), 0u) << c.fen;
        }
    }
}

} // namespace
