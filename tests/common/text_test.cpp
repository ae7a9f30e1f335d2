/*
 * Runs the word and number helpers over tables of input and expected result. The word tests check
 * splitting, the first word and a cursor, with space, tab, carriage return and newline as the
 * blanks. The number tests send each row through Read, which calls the reader that the row names
 * and folds success and value into one optional, so that a refusal compares like any number.
 * Numbers out of range are held to the nearer bound; malformed text is refused and leaves the
 * caller's variable as it was.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"

namespace {

// ---------------------------------------------------------------- words

TEST(TextWords, SplitAtEveryBlankAndNothingElse) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    // The last row would fail if the splitter used isspace, which takes vertical tab and form feed
    // for white space.
    const Case cases[] = {
        {"", {}},
        {" \t\r\n ", {}},
        {"go depth 5", {"go", "depth", "5"}},
        {"  level\t40  5 0 \t", {"level", "40", "5", "0"}},
        {"e2e4\r\ne7e5\n", {"e2e4", "e7e5"}},
        {"fen 8/8/8 w - -", {"fen", "8/8/8", "w", "-", "-"}},
        {"one\vtwo\fthree", {"one\vtwo\fthree"}}, // no blanks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Words(c.text), c.words);
        // Indexing an empty vector is undefined, so rows without words expect an empty first word
        // instead.
        EXPECT_EQ(FirstWord(c.text), c.words.empty() ? "" : c.words[0]);
    }
}

TEST(TextWords, CursorLeavesTheRestAsItStands) {
    const std::string line = "setoption name Hash value  64 \t";
    WordCursor cursor(line);
    EXPECT_EQ(cursor.Rest(), line); // nothing read yet
    const char* const words[] = {"setoption", "name", "Hash", "value"};
    for (const char* w : words) EXPECT_EQ(cursor.Next(), w);
    // Next stops right after the word it returns, so both blanks before 64 are still in the rest;
    // the following call skips them.
    EXPECT_EQ(cursor.Rest(), "  64 \t");
    EXPECT_EQ(cursor.Next(), "64");
    EXPECT_EQ(cursor.Rest(), " \t");
    // With only " \t" left, Next returns an empty word and uses up the blanks. An empty result
    // therefore marks the end of the line.
    EXPECT_EQ(cursor.Next(), "");
    EXPECT_EQ(cursor.Rest(), "");
    EXPECT_EQ(cursor.Next(), ""); // and stays at the end
}

TEST(TextWords, BlanksAtTheEnds) {
    for (char c : {' ', '\t', '\r', '\n'}) EXPECT_TRUE(IsBlank(c)) << int(c);
    for (char c : {'\0', '\v', '\f', 'x', '-'}) EXPECT_FALSE(IsBlank(c)) << int(c);
    // Trimming cuts both ends but keeps the blank inside the name, while SkipBlanks cuts only the
    // front, so "pong 5 " keeps its last blank.
    EXPECT_EQ(TrimBlanks(" \tmy trace.txt \r"), "my trace.txt");
    EXPECT_EQ(TrimBlanks(" \t "), "");
    EXPECT_EQ(SkipBlanks("  pong 5 "), "pong 5 ");
    EXPECT_EQ(SkipBlanks(" \r\n"), "");
    EXPECT_TRUE(IsBlankText(""));
    EXPECT_TRUE(IsBlankText(" \t\r\n"));
    EXPECT_FALSE(IsBlankText("  #"));
}

// ---------------------------------------------------------------- numbers

enum class Reader { Int, LongLong, Count, Seconds };

struct NumberCase {
    Reader reader;
    const char* text;
    // The bounds are long long to suit every reader. Int and Count rows must keep them within int,
    // because Read narrows them with a cast.
    long long lo, hi;
    std::optional<long long> value; // empty: refused
};

// What the reader makes of the text; *value starts at a mark that a refusal must
// leave in place.
std::optional<long long> Read(const NumberCase& c) {
    // Refused Int and Count rows have bounds within -100..100, so a clamped value written by
    // mistake could not equal this mark.
    constexpr int MARK = 424242;
    int i = MARK;
    long long ll = MARK;
    bool ok = false;
    switch (c.reader) {
    case Reader::Int:
        ok = ReadWholeNumber(c.text, static_cast<int>(c.lo), static_cast<int>(c.hi), &i);
        // The copy is made on a refusal too, so that the check on ll below also catches a change
        // to i.
        ll = i;
        break;
    case Reader::Count:
        ok = ReadCount(c.text, static_cast<int>(c.lo), static_cast<int>(c.hi), &i);
        ll = i;
        break;
    case Reader::LongLong: ok = ReadWholeNumber(c.text, c.lo, c.hi, &ll); break;
    // The bounds apply to the scaled result: "99999999999999999999" seconds with hi at 1000000000
    // gives 1000000000 milliseconds.
    case Reader::Seconds: ok = ReadDecimal(c.text, 1000, c.lo, c.hi, &ll); break;
    }
    if (!ok) {
        EXPECT_EQ(ll, MARK) << "a refused number changed the value";
        return std::nullopt;
    }
    return ll;
}

// Size and form are judged apart: a run of nines too long for long long is held to the bound, but
// the same run with an x after it is refused, so overflow must not end the scan early.
// "-9223372036854775808" fits although its digits without the sign are one above LLONG_MAX.
TEST(TextNumbers, OneRuleForEveryReader) {
    constexpr long long BIG = 1000000000;
    const std::optional<long long> refused;
    // Among the Seconds rows, "0.0015" times 1000 is 1.5, cut to 1; "1.23456789" counts as
    // 1.234567 and gives 1234; "9223372036854775.807" lands exactly on LLONG_MAX.
    const NumberCase cases[] = {
        // Whole numbers, a sign allowed.
        {Reader::Int, "40", -100, 100, 40},
        {Reader::Int, "+7", -100, 100, 7},
        {Reader::Int, "-20", -100, 100, -20},
        {Reader::Int, "-0", -100, 100, 0},
        {Reader::Int, "007", -100, 100, 7},
        {Reader::Int, " \t12\r\n", -100, 100, 12}, // blanks around
        // ... held to the range, however long.
        {Reader::Int, "101", -100, 100, 100},
        {Reader::Int, "-101", -100, 100, -100},
        {Reader::Int, "-20", 0, 100, 0},
        {Reader::Int, "0", 1, 100, 1},
        {Reader::Int, "99999999999", INT_MIN, INT_MAX, INT_MAX},
        {Reader::Int, "-99999999999", INT_MIN, INT_MAX, INT_MIN},
        {Reader::Int, "99999999999999999999999999", -100, 100, 100},
        {Reader::Int, "-99999999999999999999999999", -100, 100, -100},
        {Reader::LongLong, "123456789012", 0, LLONG_MAX, 123456789012LL},
        {Reader::LongLong, "9223372036854775807", 0, LLONG_MAX, LLONG_MAX},
        {Reader::LongLong, "9223372036854775808", 0, LLONG_MAX, LLONG_MAX},
        {Reader::LongLong, "99999999999999999999999999", 0, LLONG_MAX, LLONG_MAX},
        {Reader::LongLong, "-9223372036854775808", LLONG_MIN, 0, LLONG_MIN},
        {Reader::LongLong, "-9223372036854775809", LLONG_MIN, 0, LLONG_MIN},
        {Reader::LongLong, "-99999999999999999999999999", LLONG_MIN, 0, LLONG_MIN},
        // ... and refused when malformed.
        {Reader::Int, "", -100, 100, refused},
        {Reader::Int, " \t", -100, 100, refused},
        {Reader::Int, "+", -100, 100, refused},
        {Reader::Int, "-", -100, 100, refused},
        {Reader::Int, "- 3", -100, 100, refused},
        {Reader::Int, "--3", -100, 100, refused},
        {Reader::Int, "+-3", -100, 100, refused},
        {Reader::Int, "3-", -100, 100, refused},
        {Reader::Int, "12x", -100, 100, refused},
        {Reader::Int, "5 6", -100, 100, refused},
        {Reader::Int, "1e3", -100, 100, refused},
        {Reader::Int, "0x10", -100, 100, refused},
        {Reader::Int, "1.5", -100, 100, refused},
        {Reader::Int, "5.", -100, 100, refused},
        {Reader::Int, "ten", -100, 100, refused},
        {Reader::LongLong, "99999999999999999999999999x", 0, LLONG_MAX, refused},
        // Counts: digits alone.
        {Reader::Count, "37", 0, 100, 37},
        {Reader::Count, " 37 ", 0, 100, 37},
        {Reader::Count, "150", 0, 100, 100},
        {Reader::Count, "0", 1, 100, 1},
        {Reader::Count, "99999999999999999999", 0, 100, 100},
        {Reader::Count, "-1", 0, 100, refused},
        {Reader::Count, "+1", 0, 100, refused},
        {Reader::Count, "1.0", 0, 100, refused},
        {Reader::Count, "", 0, 100, refused},
        {Reader::Count, "x", 0, 100, refused},
        // Seconds with a fraction, in milliseconds.
        {Reader::Seconds, "5", 0, BIG, 5000},
        {Reader::Seconds, "0.25", 0, BIG, 250},
        {Reader::Seconds, ".5", 0, BIG, 500},
        {Reader::Seconds, "3.", 0, BIG, 3000},
        {Reader::Seconds, "2.25", 0, BIG, 2250},
        {Reader::Seconds, "0.0015", 0, BIG, 1},        // cut, not rounded
        {Reader::Seconds, "1.23456789", 0, BIG, 1234}, // six fraction digits count
        {Reader::Seconds, "99999999999999999999", 0, BIG, BIG},
        {Reader::Seconds, "99999999999999999999.999", 0, BIG, BIG},
        {Reader::Seconds, "9223372036854775.807", 0, LLONG_MAX, LLONG_MAX},
        {Reader::Seconds, ".", 0, BIG, refused},
        {Reader::Seconds, "", 0, BIG, refused},
        {Reader::Seconds, "1..5", 0, BIG, refused},
        {Reader::Seconds, "1.2.3", 0, BIG, refused},
        {Reader::Seconds, "-1", 0, BIG, refused},
        {Reader::Seconds, "+1", 0, BIG, refused},
        {Reader::Seconds, "1,5", 0, BIG, refused},
        {Reader::Seconds, "5:30", 0, BIG, refused},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "reader " << static_cast<int>(c.reader) << " \""
                                          << c.text << "\" within " << c.lo << ".." << c.hi);
        EXPECT_EQ(Read(c), c.value);
    }
}

// The second argument is the number of units in one whole, here 60000 milliseconds to the minute:
// "0.5" gives 30000 and "90" gives 90 * 60000 = 5400000.
TEST(TextNumbers, MinutesAtTheirScale) {
    long long ms = 0;
    ASSERT_TRUE(ReadDecimal("0.5", 60000, 0, LLONG_MAX, &ms));
    EXPECT_EQ(ms, 30000);
    // ASSERT_TRUE ends the test on a refusal, as ms would still hold the 30000 from the call
    // before.
    ASSERT_TRUE(ReadDecimal("90", 60000, 0, LLONG_MAX, &ms));
    EXPECT_EQ(ms, 5400000);
}

} // namespace
