// Lines, words and numbers of text, one rule for every reader of the engine:
// protocol input, config.ini, the opening book, position files and the tools.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

enum class LineRead {
    Line,    // a whole line, without its line end
    TooLong, // a line longer than the limit: its start is kept, the rest discarded
    End,     // end of input before any character
};

// Reads one line of any length with next() (a byte, or EOF at the end), the line
// end ("\n" or "\r\n") removed. A last line without a line end counts as a line.
// A line is kept up to limit characters and consumed to its end, so that no
// input can exhaust the memory.
template <typename NextByte>
LineRead ReadLineWith(NextByte next, std::string* line, std::size_t limit) {
    line->clear();
    bool any = false, cut = false;
    int c;
    while ((c = next()) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line->size() < limit)
            line->push_back(static_cast<char>(c));
        else
            cut = true;
    }
    if (!any) return LineRead::End;
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return cut ? LineRead::TooLong : LineRead::Line;
}

// The same from a C stream.
LineRead ReadFileLine(FILE* in, std::string* line, std::size_t limit);

// ---------------------------------------------------------------- words
//
// A blank is a space, a tab, a carriage return or a line feed; a word is a run of
// anything else. Every reader of the engine splits its text by this one rule.
// (A vertical tab or a form feed is no blank: it stays inside its word, and a
// protocol word holding one is not recognised.)

bool IsBlank(char c);
// Whether text holds nothing but blanks.
bool IsBlankText(std::string_view text);
// text without the blanks at either end.
std::string TrimBlanks(std::string_view text);
// text from its first word on: without the blanks in front.
std::string_view SkipBlanks(std::string_view text);

// The words of a text one after the other, without copying. The text must
// outlive the cursor.
class WordCursor {
  public:
    explicit WordCursor(std::string_view text) : text_(text) {}
    // The next word; empty when only blanks are left.
    std::string_view Next();
    // What follows the last word read (all of the text before the first), exactly
    // as it stands, blanks included.
    std::string_view Rest() const { return text_.substr(at_); }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Every word of text, in order.
std::vector<std::string> Words(std::string_view text);
// The first word of text, or "" when it has none.
std::string FirstWord(std::string_view text);

// ---------------------------------------------------------------- numbers
//
// One rule for every number the engine reads: protocol lines, config.ini, FEN
// counters, the prompts of console play and the tools' arguments.
//  - The text is the number, blanks around it aside. Anything else in it makes it
//    malformed: a second word ("5 6"), a letter ("12x", "1e3", "0x10"), a second
//    sign or point.
//  - A number is decimal digits. A sign, '+' or '-', may lead it only where the
//    reader takes one (ReadWholeNumber); a point only where the reader takes a
//    fraction (ReadDecimal), with digits on at least one side of it ("0.5", ".5",
//    "5.").
//  - A malformed number is refused: the reader returns false and *value keeps
//    what it held.
//  - A well-formed number outside lo..hi is held to the nearer end, however many
//    digits it has. A caller that refuses such a number reads it within the whole
//    range of its type and checks the range itself.

// A whole number, a sign allowed: "40", "+7", "-20".
bool ReadWholeNumber(std::string_view text, long long lo, long long hi, long long* value);
bool ReadWholeNumber(std::string_view text, int lo, int hi, int* value);
// Digits alone, no sign: a count, such as a FEN counter or the moves of a time
// control.
bool ReadCount(std::string_view text, int lo, int hi, int* value);
// Digits with an optional fraction, no sign, times scale (1 to 1000000000) and
// cut to a whole number: "1.5" at scale 1000 is 1500, seconds in milliseconds.
// Digits past the sixth after the point count for nothing.
bool ReadDecimal(std::string_view text, long long scale, long long lo, long long hi,
                 long long* value);
