// Input lines for the front ends, read whole from a C stream.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// A protocol line is kept up to this many characters. The longest line a game can
// need, a UCI position line with every move the stacks hold, is far shorter; a
// longer line is garbage and is consumed to its end but not kept.
constexpr std::size_t MAX_INPUT_LINE = 1 << 16;

enum class LineRead {
    Line,    // a whole line, without its line end
    TooLong, // a line longer than the limit: its start is kept, the rest discarded
    End,     // end of input before any character
};

// Reads one line of any length from in, the line end ("\n" or "\r\n") removed.
// A last line without a line end counts as a line.
LineRead ReadInputLine(FILE* in, std::string* line, std::size_t limit = MAX_INPUT_LINE);

// The protocols' read: flushes standard output, reads a line from standard input
// and writes it to the trace log when tracing is on.
LineRead ReadProtocolLine(std::string* line);

// The first blank-separated word of text, or "" when it has none.
std::string FirstWord(const std::string& text);

// Reads a decimal number (optional blanks, optional sign, digits) from *p and moves
// *p past it. Values beyond an int are held at its ends. False when no number
// stands there, and *p is then left where it was.
bool ReadNumber(const char** p, int* value);
