// Lines, words and numbers of text, one rule for every reader of the engine:
// protocol input, config.ini, the opening book and position files.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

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

// Whether text holds nothing but blanks (spaces, tabs, a carriage return).
bool IsBlankText(const std::string& text);
// text without the blanks at either end.
std::string TrimBlanks(const std::string& text);
// The first blank-separated word of text, or "" when it has none.
std::string FirstWord(const std::string& text);

// Reads a decimal number (optional blanks, optional sign, digits) from *p and moves
// *p past it. Values beyond an int are held at its ends. False when no number
// stands there, and *p is then left where it was.
bool ReadNumber(const char** p, int* value);
// The whole of text (blanks around it allowed) as a number held within lo..hi;
// false when text is anything else.
bool ReadWholeNumber(const std::string& text, int lo, int hi, int* value);
