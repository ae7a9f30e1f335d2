/*
 * Checks the conversions between moves or positions and text. Parameterised cases set up a board,
 * parse move text against it and compare the resulting move record, while the translation cases go
 * from a record back to text. The remaining tests cover the running game line and the board
 * diagram. All of them work on the engine's global state, so tests that depend on the board or the
 * game line set it first.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/engine.h"
#include "textio/notation.h"

namespace {

struct ParseCase {
    const char* fen; // empty: start position
    const char* text;
    // With 0 a trailing "?" is ignored; with 1 the same text "e2e4?" is refused.
    int flag;
    // Squares are numbered 10 * (rank + 1) + file, so e2 is 35 and a1 is 21. prom is the pawn's
    // own kind for a plain pawn move, the new piece for a promotion, and 1 for other moves,
    // castling included.
    int result, prom, from, to;
};

class Parse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parse, MoveText) {
    const ParseCase& c = GetParam();
    if (*c.fen)
        SetupFen(c.fen);
    else
        ResetEngine();
    // Filled with 99 so that a field the parser fails to write shows up below, the score included.
    MOVE m = MakeMoveRecord(99, 99, 99, 99);
    EXPECT_EQ(ParsePlayerMove(c.text, &m, c.flag), c.result);
    // After a refusal the record is not compared, so the zeros in those rows are only fillers.
    if (!c.result) return;
    EXPECT_EQ(m.prom, c.prom);
    EXPECT_EQ(m.from, c.from);
    EXPECT_EQ(m.to, c.to);
    EXPECT_EQ(m.score, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Parse,
    ::testing::Values(ParseCase{"", "e2e4", 0, 1, WPAWN, 35, 55},
                      ParseCase{"", "g1f3", 0, 1, 1, 27, 46},
                      ParseCase{"", "e4e5", 0, 1, 1, 55, 65}, // empty square: kind 1
                      ParseCase{"4k3/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8q", 0, 1, WQUEEN, 85, 95},
                      ParseCase{"4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a2a1n", 0, 1, BKNIGHT, 31, 21},
                      ParseCase{"r3k3/8/8/8/8/8/8/4K2R w - - 0 1", "e1g1", 0, 1, 1, 25, 27},
                      // A promotion without its letter gets no kind: it matches no move.
                      ParseCase{"4k3/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8", 0, 1, 0, 85, 95},
                      // Promotion letters in either case, as interfaces write them.
                      ParseCase{"4k3/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8Q", 0, 1, WQUEEN, 85, 95},
                      ParseCase{"4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a2a1R", 0, 1, BROOK, 31, 21},
                      ParseCase{"", "e2e4?", 0, 1, WPAWN, 35, 55},
                      ParseCase{"", "e2e4?", 1, 0, 0, 0, 0}, ParseCase{"", "e2e", 0, 0, 0, 0, 0},
                      ParseCase{"", "i2i4", 0, 0, 0, 0, 0}, ParseCase{"", "e0e4", 0, 0, 0, 0, 0},
                      ParseCase{"", "e9e4", 0, 0, 0, 0, 0}, ParseCase{"", "E2E4", 0, 0, 0, 0, 0},
                      ParseCase{"", "", 0, 0, 0, 0, 0}));

TEST(Translate, MoveText) {
    MOVE none{};
    EXPECT_STREQ(TranslateMoves(&none), "0000");
    // Only promotions get a fifth letter, lower case for both colours; WPAWN and 1 add nothing.
    const struct {
        MOVE move;
        const char* text;
    } cases[] = {
        {MakeMoveRecord(WPAWN, 35, 55), "e2e4"},    {MakeMoveRecord(WQUEEN, 82, 92), "b7b8q"},
        {MakeMoveRecord(BROOK, 32, 21), "b2a1r"},   {MakeMoveRecord(BKNIGHT, 32, 21), "b2a1n"},
        {MakeMoveRecord(WBISHOP, 82, 92), "b7b8b"}, {MakeMoveRecord(1, 25, 27), "e1g1"}};
    for (const auto& c : cases) EXPECT_STREQ(TranslateMoves(&c.move), c.text);
    // The null move is "0000" whatever was written before. (It used to give
    // the last move's text again.)
    EXPECT_STREQ(TranslateMoves(&none), "0000");
}

TEST(GameRecord, KeepsTheFirstFortyHalfMoves) {
    ResetEngine();
    // Each move takes five characters with its space, so 40 moves fill 200; the 41st is counted
    // but adds no text.
    for (int i = 0; i < 41; ++i) AddMoveToLine(35, 55);
    EXPECT_EQ(HalfMovesPlayed, 41);
    EXPECT_EQ(std::string(CurrentLine).size(), 200u);
    EXPECT_EQ(std::string(CurrentLine).substr(0, 10), "e2e4 e2e4 ");
    ResetEngine();
    EXPECT_EQ(HalfMovesPlayed, 0);
    EXPECT_STREQ(CurrentLine, "");
}

TEST(Diagram, BoardToStandardErrorByteForByte) {
    ResetEngine();
    // Arguments are column and row from 0, so (0, 7) is a8. The second character is "-" on dark
    // squares, where column + row is even, and a space on light ones; an empty square shows it
    // twice.
    EXPECT_STREQ(pieceicon(0, 7), "r ");
    EXPECT_STREQ(pieceicon(1, 7), "n-");
    EXPECT_STREQ(pieceicon(0, 0), "R-");
    EXPECT_STREQ(pieceicon(0, 2), "--");
    EXPECT_STREQ(pieceicon(1, 2), "  ");
    ::testing::internal::CaptureStderr();
    ShowBoard();
    const std::string shown = ::testing::internal::GetCapturedStderr();
    const std::string rule = "   +--+--+--+--+--+--+--+--+";
    // Trailing spaces count: ranks 8 to 2 end in three, rank 1 in none, and only the rules under
    // ranks 8 and 6 carry them.
    const std::string expected =
        "\n\n" + rule + "\n" + " 8 |r |n-|b |q-|k |b-|n |r-|   \n" + rule + "   \n" +
        " 7 |p-|p |p-|p |p-|p |p-|p |   \n" + rule + "\n" + " 6 |  |--|  |--|  |--|  |--|   \n" +
        rule + "   \n" + " 5 |--|  |--|  |--|  |--|  |   \n" + rule + "\n" +
        " 4 |  |--|  |--|  |--|  |--|   \n" + rule + "\n" + " 3 |--|  |--|  |--|  |--|  |   \n" +
        rule + "\n" + " 2 |P |P-|P |P-|P |P-|P |P-|   \n" + rule + "\n" +
        " 1 |R-|N |B-|Q |K-|B |N-|R |\n" + rule + "\n" + "    a  b  c  d  e  f  g  h\n\n";
    EXPECT_EQ(shown, expected);
}

} // namespace
