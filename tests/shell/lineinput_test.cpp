/*
 * Feeds temporary files to ReadInputLine and checks both the text it stores and the LineRead value
 * it returns, for differing lengths and line endings and for a line over a given limit.
 */
#include <gtest/gtest.h>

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
    // The string holding a zero byte is built with its length, as a plain literal would end at
    // that byte. The last line has no newline and still counts as a line; End comes only on the
    // call after it.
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
    // A limit of 10 keeps "e2e4" and six of the z's. The other 94 must not turn up as the next
    // line.
    EXPECT_EQ(ReadInputLine(f, &line, 10), LineRead::TooLong);
    EXPECT_EQ(line, "e2e4zzzzzz");
    EXPECT_EQ(ReadInputLine(f, &line, 10), LineRead::Line);
    EXPECT_EQ(line, "g1f3");
    std::fclose(f);
}

} // namespace
