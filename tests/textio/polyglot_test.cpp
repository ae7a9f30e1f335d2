// The polyglot book: keys against the format's check values, move decoding and
// choice on small books the tests write, and the files that must be refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "movegen/movegen.h"
#include "shell/gamemoves.h"
#include "tests/support/book_file.h"
#include "tests/support/engine.h"
#include "tests/support/polyglot_file.h"
#include "textio/book.h"
#include "textio/notation.h"
#include "textio/polyglot.h"

namespace {

// The published check values of the format (the start and the first two
// positions) and positions keyed by polyglot's make-book from games holding
// each case of the key: en passant possible or not, rights lost to a king or
// rook move, to castling and to a rook taken at home, a promotion.
TEST(PolyglotKey, MatchesTheFormatsKeys) {
    struct Case {
        const char* moves;
        uint64_t key;
    };
    const Case cases[] = {
        {"", 0x463b96181691fc9cULL},
        // No black pawn beside e4: the en-passant file is not keyed.
        {"e2e4", 0x823c9b50fd114196ULL},
        {"e2e4 d7d5", 0x0756b94461c50fb0ULL},
        {"e2e4 d7d5 e4e5", 0x662fafb965db29d4ULL},
        {"e2e4 d7d5 e4e5 f7f5", 0x22a48b5a8e47ff78ULL},
        {"e2e4 d7d5 e4e5 f7f5 e1e2", 0x652a607ca3f242c1ULL},
        {"e2e4 d7d5 e4e5 f7f5 e1e2 e8f7", 0x00fdd303c946bdd9ULL},
        {"a2a4 b7b5 h2h4 b5b4 c2c4", 0x3c8123ea7b067637ULL},
        {"a2a4 b7b5 h2h4 b5b4 c2c4 b4c3 a1a3", 0x5c3f9b829b279560ULL},
        // The e5 pawn is pinned by the bishop on d6 and cannot take on f6; the
        // format keys the file all the same.
        {"e2e4 e7e6 e4e5 f8d6 e1e2 a7a6 e2f3 a6a5 f3g3 f7f5", 0xa49f68865d4c2ca6ULL},
        {"e2e4 g8f6 g1f3 f6e4 f1c4 g7g6 e1g1", 0x4b73914d11e559d3ULL},
        {"e2e4 g8f6 g1f3 f6e4 f1c4 g7g6 e1g1 f8g7 d2d4 e8g8", 0x34526ee62e3256d0ULL},
        {"d2d4 d7d5 b1c3 b8c6 c1f4 c8f5 d1d2 d8d7 e1c1 e8c8", 0x30c30ecd42510a81ULL},
        {"h2h4 g7g5 h4g5 h7h6 g5g6 h6h5 g6g7 h5h4 g7h8n", 0xcab18e1d836c1d05ULL},
    };
    for (const Case& c : cases) {
        ResetEngine();
        PlayLine(c.moves);
        EXPECT_EQ(PolyglotKey(side), c.key) << c.moves;
    }
}

// A set-up is keyed as the same position reached in a game: the castling field,
// and the en-passant square only where a pawn stands beside.
TEST(PolyglotKey, SetUpPositionsKeyAsInTheGame) {
    SetupFen(POLYGLOT_EN_PASSANT_FEN);
    EXPECT_EQ(PolyglotKey(side), POLYGLOT_EN_PASSANT_KEY);
    SetupFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    EXPECT_EQ(PolyglotKey(side), 0x823c9b50fd114196ULL);
    // Without rights the castling keys leave the start's key.
    SetupFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1");
    EXPECT_EQ(PolyglotKey(side), 0x463b96181691fc9cULL ^ 0x31d71dce64b2c310ULL ^
                                     0xf165b587df898190ULL ^ 0xa57e6339dd2cf3a0ULL ^
                                     0x1ef6e6dbb1961ec9ULL);
}

// Each test installs its book and leaves none behind; the text book's line
// buffer, which holds the built-in line until a book file is read, is kept too.
class PolyglotBook : public ::testing::Test {
  protected:
    void SetUp() override { saved_line_ = bline; }
    void TearDown() override {
        ClosePolyglotBook();
        BookBest = false;
        bline = saved_line_;
    }
    static void Take(const std::vector<PolyglotTestEntry>& entries) {
        const std::string bytes = PolyglotBytes(entries);
        ASSERT_EQ(TakePolyglotBook(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   bytes.size(), "test book"),
                  "");
    }
    // The book's move for the position on the board as the root driver asks
    // for it, over the list it hands over; "" for none.
    static std::string Probe() {
        MOVE list[MOVE_LIST_SIZE];
        int legal = 0;
        const int count = LegalMoveList(side, list, &legal);
        int choice = -1;
        if (!ProbeBooks(&choice, list, count, side)) return "";
        EXPECT_TRUE(choice >= 0 && choice < count && !IsExcluded(list[choice]));
        return TranslateMoves(&list[choice]);
    }

  private:
    std::string saved_line_;
};

// Moves that are no legal move of the position never come out of the book,
// however heavy: a move of no piece, one that leaves the king in check, one of
// weight 0, a promotion field beyond the queen.
TEST_F(PolyglotBook, BestPicksTheHeaviestLegalMove) {
    ResetEngine();
    PlayLine("e2e4 f7f6 d1h5"); // Black is in check from h5
    const uint64_t check = PolyglotKey(side);
    ResetEngine();
    Take({{POLYGLOT_START_KEY, "e2e4", 10},
          {POLYGLOT_START_KEY, "d2d4", 30},
          {POLYGLOT_START_KEY, "e2e5", 1000},
          {POLYGLOT_START_KEY, "g1f3", 0},
          {check, "g8h6", 500},
          {check, "g7g6", 2}});
    BookBest = true;
    EXPECT_EQ(Probe(), "d2d4");
    PlayLine("e2e4 f7f6 d1h5");
    EXPECT_EQ(Probe(), "g7g6");
    // Only g8h6, which the check forbids: no book move.
    ClosePolyglotBook();
    Take({{check, "g8h6", 500}, {check, "g7g6", 0}});
    EXPECT_EQ(Probe(), "");
}

// The format writes castling as the king taking its rook; the engine plays its
// own castling move. The promotion field picks the piece.
TEST_F(PolyglotBook, CastlingAndPromotionAreDecoded) {
    const char* const castle_white = "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPP1PPP/R1BQK2R w "
                                     "KQkq - 6 5";
    const char* const castle_black = "r3k2r/pppq1ppp/2npbn2/2b1p3/2B1P3/2NPBN2/PPPQ1PPP/R3K2R b "
                                     "KQkq - 0 8";
    const char* const promote = "8/1P5k/8/8/8/8/8/K7 w - - 0 1";
    struct Case {
        const char* fen;
        const char* book_move;
        const char* played;
    };
    const Case cases[] = {
        {castle_white, "e1h1", "e1g1"}, {castle_black, "e8a8", "e8c8"},
        {castle_black, "e8h8", "e8g8"}, {promote, "b7b8n", "b7b8n"},
        {promote, "b7b8r", "b7b8r"},
    };
    for (const Case& c : cases) {
        SetupFen(c.fen);
        Take({{PolyglotKey(side), c.book_move, 1}});
        EXPECT_EQ(Probe(), c.played) << c.book_move;
        ClosePolyglotBook();
    }
    // Once the king has moved, e1h1 names no move: the king cannot take its rook.
    SetupFen("r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPP1PPP/R1BQ1K1R w kq - 6 5");
    Take({{PolyglotKey(side), "e1h1", 1}, {PolyglotKey(side), "f1e1", 1}});
    EXPECT_EQ(Probe(), "f1e1");
}

// Random picks come in proportion to the weights: each candidate owns as many
// draws of the range as its weight, and drawn at random only the book's legal
// moves come out, each of them in time.
TEST_F(PolyglotBook, RandomPicksFollowTheWeights) {
    ResetEngine();
    Take({{POLYGLOT_START_KEY, "e2e4", 3},
          {POLYGLOT_START_KEY, "a1a5", 50},
          {POLYGLOT_START_KEY, "d2d4", 5},
          {POLYGLOT_START_KEY, "g1f3", 2}});
    MOVE list[MOVE_LIST_SIZE];
    int legal = 0;
    const int count = LegalMoveList(side, list, &legal);
    const std::vector<BookCandidate> candidates = PolyglotCandidates(list, count, side);
    ASSERT_EQ(candidates.size(), 3u);
    std::vector<int> draws(candidates.size());
    for (uint64_t r = 0; r < 10; ++r) ++draws[PickByWeight(candidates, r)];
    EXPECT_EQ(draws, (std::vector<int>{3, 5, 2}));
    EXPECT_EQ(TranslateMoves(&list[candidates[PickHeaviest(candidates)].index]),
              std::string("d2d4"));

    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) seen.insert(Probe());
    EXPECT_EQ(seen, (std::set<std::string>{"e2e4", "d2d4", "g1f3"}));
}

// The polyglot book answers from any position it holds, set up or reached in a
// game; without it the text book answers, from the start only.
TEST_F(PolyglotBook, AnswersAnywhereAndGivesWayToTheTextBook) {
    const BookFile text_book("g1f3 d7d5\n", false);
    SetupFen(POLYGLOT_EN_PASSANT_FEN);
    EXPECT_EQ(Probe(), ""); // the text book knows no set-up
    Take({{POLYGLOT_EN_PASSANT_KEY, "e5f6", 1}});
    EXPECT_EQ(Probe(), "e5f6");
    ResetEngine();
    PlayLine("e2e4 d7d5 e4e5 f7f5");
    EXPECT_EQ(Probe(), "e5f6");
    ResetEngine();
    EXPECT_EQ(Probe(), ""); // not in the polyglot book, which alone is asked
    ClosePolyglotBook();
    EXPECT_EQ(Probe(), "g1f3"); // the text book's
}

// Files that are no book leave no polyglot book, whatever was in force before,
// and say why.
TEST_F(PolyglotBook, BadFilesAreRefusedWithTheirReason) {
    const std::string dir = MakeTempDir();
    const std::string good = PolyglotBytes({{1, "e2e4", 1}, {2, "d2d4", 1}, {2, "c2c4", 1}});
    struct Case {
        const char* name;
        std::string bytes; // the file's content
        const char* reason;
    };
    const Case cases[] = {
        {"empty.bin", "", "empty"},
        {"short.bin", good.substr(0, 15), "not a multiple of 16"},
        {"long.bin", good + "x", "not a multiple of 16"},
        {"unsorted.bin", PolyglotBytes({{2, "e2e4", 1}, {1, "d2d4", 1}}, false),
         "not sorted by key (the entry at byte 16)"},
    };
    for (const Case& c : cases) WriteFile(dir + "/" + c.name, c.bytes);
    WriteFile(dir + "/good.bin", good);
    std::filesystem::create_directory(dir + "/folder.bin");
    // A file over the cap, sparse: it takes no room on the disk.
    WriteFile(dir + "/huge.bin", "");
    std::filesystem::resize_file(dir + "/huge.bin", MAX_POLYGLOT_BOOK_BYTES + 16);

    auto refused = [&](const std::string& name, const std::string& reason) {
        ASSERT_EQ(LoadPolyglotBook(dir + "/good.bin"), "");
        ASSERT_EQ(PolyglotBookEntries(), 3u);
        const std::string why = LoadPolyglotBook(dir + "/" + name);
        EXPECT_NE(why.find(reason), std::string::npos) << name << ": " << why;
        EXPECT_FALSE(PolyglotBookLoaded()) << name;
        EXPECT_EQ(PolyglotBookName(), "") << name;
    };
    for (const Case& c : cases) refused(c.name, c.reason);
    refused("missing.bin", "no such file");
    refused("folder.bin", "not a regular file");
    refused("huge.bin", "over the 128 MiB");
    RunCommand("rm -rf " + dir, nullptr, nullptr);
}

} // namespace
