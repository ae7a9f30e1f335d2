#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "position/position.h"
#include "shell/config.h"
#include "tests/support/book_file.h"
#include "tests/support/engine.h"
#include "textio/book.h"
#include "textio/notation.h"

namespace {

// A move list of the side to move built from move texts, as the root driver
// hands it over (illegal entries would have kind 0).
std::vector<MOVE> ListOf(const std::string& moves) {
    std::vector<MOVE> list;
    std::istringstream in(moves);
    std::string text;
    while (in >> text) {
        MOVE m{};
        ParsePlayerMove(text.c_str(), &m, 0);
        list.push_back(m);
    }
    return list;
}

// Plays the line as a game, recording it as the front ends do.
void PlayGame(const std::string& moves) {
    ResetEngine();
    std::istringstream in(moves);
    std::string text;
    while (in >> text) {
        MOVE m = PlayText(text);
        AddMoveToLine(m.from, m.to);
    }
}

// The move text the book picks for the engine playing `side`, or "" for none.
std::string BookPick(const std::string& legal, int side) {
    std::vector<MOVE> list = ListOf(legal);
    int choice = -2;
    if (!IsBookLine(&choice, list.data(), static_cast<int>(list.size()), side)) {
        EXPECT_EQ(choice, -1);
        return "";
    }
    return TranslateMoves(&list[choice]);
}

const char* const WhiteFirst = "e2e4 d2d4 c2c4 g1f3 b1c3 a2a3";

TEST(Book, BuiltInLineWithoutFile) {
    ASSERT_EQ(book_file, nullptr);
    PlayGame("");
    EXPECT_EQ(BookPick(WhiteFirst, WHITE), "e2e4");
    PlayGame("e2e4 e7e5");
    EXPECT_EQ(BookPick("g1f3 f1c4 d2d4 b1c3", WHITE), "g1f3");
    // Black's book move after 1. e2e4.
    PlayGame("e2e4");
    EXPECT_EQ(BookPick("e7e5 c7c5 e7e6", BLACK), "e7e5");

    // Leaving the book is for good: a later lookup is not even made, and the
    // choice is left untouched.
    PlayGame("e2e4 c7c5");
    EXPECT_EQ(BookPick("g1f3 d2d4", WHITE), "");
    EXPECT_EQ(NotStartingPosition, 1);
    std::vector<MOVE> list = ListOf("g1f3");
    int choice = 7;
    EXPECT_EQ(IsBookLine(&choice, list.data(), 1, WHITE), 0);
    EXPECT_EQ(choice, 7);
}

TEST(Book, BookMoveMustBeInTheLegalList) {
    PlayGame("e2e4 e7e5");
    // g1f3 is in the list but excluded as illegal (kind 0), so the book is left.
    std::vector<MOVE> list = ListOf("g1f3 d2d4");
    list[0].prom = 0;
    int choice = 0;
    EXPECT_EQ(IsBookLine(&choice, list.data(), 2, WHITE), 0);
    EXPECT_EQ(NotStartingPosition, 1);
}

TEST(Book, QuestionMarkMovesAreMetButNeverChosen) {
    BookFile book("e2e4 e7e5? g1f3 b8c6\n", false);
    PlayGame("e2e4");
    EXPECT_EQ(BookPick("e7e5 c7c5", BLACK), "");
    PlayGame("e2e4 e7e5 g1f3");
    EXPECT_EQ(BookPick("b8c6 g8f6", BLACK), "b8c6");
    // The opponent's '?' move is matched: White may still be given it.
    PlayGame("");
    EXPECT_EQ(BookPick(WhiteFirst, WHITE), "e2e4");
}

TEST(Book, CandidatesAreWeightedByLines) {
    BookFile book("e2e4 e7e5 g1f3 b8c6\n"
                  "e2e4 e7e5 f1c4 g8f6\n"
                  "d2d4 d7d5\n"
                  "e2e4 e7e5 g1f3 g8f6\n",
                  false);
    PlayGame("e2e4 e7e5");
    std::vector<MOVE> list = ListOf("f1c4 g1f3 d2d4");
    int choice = -1;
    ASSERT_EQ(IsBookLine(&choice, list.data(), 3, WHITE), 1);
    std::map<std::string, int> count;
    for (int i = 0; i < 3; ++i) ++count[TranslateMoves(&list[MatchingBookMoves[i]])];
    EXPECT_EQ(count["g1f3"], 2);
    EXPECT_EQ(count["f1c4"], 1);
    EXPECT_NE(std::string(TranslateMoves(&list[choice])), "d2d4");
}

TEST(Book, ScrambledBookIsReadWithTheKey) {
    BookFile book("d2d4 g8f6 c2c4 e7e6\n", true);
    PlayGame("d2d4 g8f6");
    EXPECT_EQ(BookPick("c2c4 g1f3", WHITE), "c2c4");
    // The same file read with another key (config.ini's BOOKKEY) matches nothing.
    const int key = BookKey;
    ApplyIniLine(("BOOKKEY=" + std::to_string(key + 1)).c_str());
    ASSERT_EQ(BookKey, key + 1);
    PlayGame("d2d4 g8f6");
    EXPECT_EQ(BookPick("c2c4 g1f3", WHITE), "");
    BookKey = key;
}

TEST(Book, NotConsultedAfterSetUpFromFen) {
    SetupFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1");
    std::vector<MOVE> list = ListOf("e2e4");
    int choice = 5;
    EXPECT_EQ(IsBookLine(&choice, list.data(), 1, WHITE), 0);
    EXPECT_EQ(choice, 5);
}

// The record keeps 40 half-moves. A game of 40 still finds its 41st move in a
// longer line; a game longer than its record leaves the book. (It used to match
// the first 40 and propose the 41st move, for whichever side was to move.)
TEST(Book, LinesDeeperThanTheRecordLeaveTheBook) {
    std::string line;
    for (int i = 0; i < 11; ++i) line += "g1f3 g8f6 f3g1 f6g8 ";
    line.pop_back();
    BookFile book(line + "\n", false);
    PlayGame(line.substr(0, 40 * 5));
    EXPECT_EQ(BookPick("g1f3 b1c3", WHITE), "g1f3");
    PlayGame(line.substr(0, 42 * 5));
    EXPECT_EQ(HalfMovesPlayed, 42);
    EXPECT_EQ(BookPick("g1f3 b1c3", WHITE), "");
    EXPECT_EQ(NotStartingPosition, 1);
}

// Lines are read whole, however long: a line too long to keep is skipped, never
// read in pieces that would each be taken for a line from the start.
TEST(Book, LongLinesAreReadWholeOrSkipped) {
    std::string deep = "e2e4 e7e5";
    while (deep.size() < 3000) deep += " g1f3 g8f6 f3g1 f6g8";
    const std::string skipped = std::string(BOOK_LINE_SIZE - 4, ' ') + "d2d4";
    BookFile book("c2c4 " + deep + "\n" + deep + "\n" + skipped + "\n", false);
    PlayGame("");
    for (int i = 0; i < 10; ++i) {
        const std::string pick = BookPick(WhiteFirst, WHITE);
        EXPECT_TRUE(pick == "c2c4" || pick == "e2e4") << pick;
    }
}

TEST(Book, XorifyIsItsOwnInverseAndKeepsNewlines) {
    const char* text = "e2e4 e7e5? g1f3\n";
    char* once = xorify(text, BookKey);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once[15], '\n');
    EXPECT_NE(std::string(once), std::string(text));
    char* twice = xorify(once, BookKey);
    EXPECT_STREQ(twice, text);
    std::free(once);
    std::free(twice);
}

// Found by fuzzing config.ini: BOOKKEY near the end of an int made key + index
// overflow (signed) in every scrambled line. Only the low byte of the sum counts.
TEST(Book, AnyConfiguredKeyScramblesByItsLowByte) {
    const std::string text = "e2e4 e7e5";
    for (int key : {INT_MAX, INT_MAX - 3, INT_MIN, -1}) {
        char* once = xorify(text.c_str(), key);
        ASSERT_NE(once, nullptr);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned low = (static_cast<unsigned>(key) + static_cast<unsigned>(i)) & 0xFF;
            EXPECT_EQ(static_cast<unsigned char>(once[i]),
                      static_cast<unsigned char>(text[i]) ^ low)
                << "key " << key << " index " << i;
        }
        char* twice = xorify(once, key);
        EXPECT_EQ(twice, text) << "key " << key;
        std::free(once);
        std::free(twice);
    }
}

// The book tool, run as a user would.
TEST(BookTool, ScramblesAndUnscramblesAndRefusesUnsafeLines) {
    const std::string dir = MakeTempDir();
    const std::string tool = TENBY_BUILD_DIR "/tenby-book";
    WriteFile(dir + "/plain.txt", "e2e4 e7e5 g1f3\nd2d4 d7d5\n");
    ASSERT_EQ(
        RunCommand(tool + " scramble " + dir + "/plain.txt " + dir + "/book.bin", nullptr, nullptr),
        0);
    ASSERT_EQ(RunCommand(tool + " unscramble " + dir + "/book.bin " + dir + "/back.txt", nullptr,
                         nullptr),
              0);
    std::string back;
    RunCommand("cat " + dir + "/back.txt", &back, nullptr);
    EXPECT_EQ(back, "e2e4 e7e5 g1f3\nd2d4 d7d5\n");

    // A line longer than the engine reads whole is refused by its number, and
    // nothing is written.
    WriteFile(dir + "/bad.txt", "e2e4 e7e5\n" + std::string(2000, 'a') + "\nd2d4\n");
    std::string err;
    EXPECT_EQ(RunCommand(tool + " scramble " + dir + "/bad.txt " + dir + "/bad.bin", nullptr, &err),
              1);
    EXPECT_NE(err.find("bad.txt:2:"), std::string::npos) << err;
    EXPECT_EQ(err.find("bad.txt:1:"), std::string::npos) << err;
    EXPECT_NE(RunCommand("test -e " + dir + "/bad.bin", nullptr, nullptr), 0);

    // Key 101: 'e' (101) at index 0 becomes a zero byte.
    WriteFile(dir + "/zero.txt", "g1f3\ne2e4\n");
    EXPECT_EQ(
        RunCommand(tool + " scramble " + dir + "/zero.txt " + dir + "/z.bin 101", nullptr, &err),
        1);
    EXPECT_NE(err.find("zero.txt:2: line refused"), std::string::npos) << err;
    EXPECT_NE(err.find("e2e4"), std::string::npos) << err;
    RunCommand("rm -rf " + dir, nullptr, nullptr);
}

} // namespace
