#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "shell/lineinput.h"

namespace {

// A stream holding text, read back as the front ends read standard input.
FILE* StreamOf(const std::string& text) {
    FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

TEST(LineInput, LinesAreReadWholeWhateverTheirLength) {
    const std::string long_line = "position startpos moves" + std::string(6000, 'x');
    FILE* f = StreamOf(long_line + "\nisready\r\n\n" + std::string("a\0b", 3) + "\nlast");
    std::string line;
    EXPECT_EQ(ReadInputLine(f, &line), LineRead::Line);
    EXPECT_EQ(line, long_line);
    EXPECT_EQ(ReadInputLine(f, &line), LineRead::Line);
    EXPECT_EQ(line, "isready");
    EXPECT_EQ(ReadInputLine(f, &line), LineRead::Line);
    EXPECT_EQ(line, "");
    EXPECT_EQ(ReadInputLine(f, &line), LineRead::Line);
    EXPECT_EQ(line, std::string("a\0b", 3));
    EXPECT_EQ(ReadInputLine(f, &line), LineRead::Line);
    EXPECT_EQ(line, "last");
    EXPECT_EQ(ReadInputLine(f, &line), LineRead::End);
    std::fclose(f);
}

TEST(LineInput, LineOverTheLimitIsCutAndItsRestDiscarded) {
    FILE* f = StreamOf("e2e4" + std::string(100, 'z') + "\ng1f3\n");
    std::string line;
    EXPECT_EQ(ReadInputLine(f, &line, 10), LineRead::TooLong);
    EXPECT_EQ(line, "e2e4zzzzzz");
    EXPECT_EQ(ReadInputLine(f, &line, 10), LineRead::Line);
    EXPECT_EQ(line, "g1f3");
    std::fclose(f);
}

TEST(LineInput, WordsAndNumbers) {
    EXPECT_EQ(FirstWord("  level 40 5 0"), "level");
    EXPECT_EQ(FirstWord("\t "), "");
    struct Case {
        const char* text;
        bool ok;
        int value;
        const char* rest;
    };
    const Case cases[] = {
        {" 40 5", true, 40, " 5"},
        {"-12x", true, -12, "x"},
        {"+7", true, 7, ""},
        {"5:30", true, 5, ":30"},
        {":30", false, 0, ":30"},
        {"- 3", false, 0, "- 3"},
        {"99999999999999999999", true, INT_MAX, ""},
        {"-99999999999", true, INT_MIN, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* p = c.text;
        int v = 0;
        EXPECT_EQ(ReadNumber(&p, &v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
        EXPECT_STREQ(p, c.rest);
    }
}

} // namespace
