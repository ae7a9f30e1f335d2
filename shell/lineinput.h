// Input lines for the front ends, read whole from a C stream or from the
// engine's standard input.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// A line is kept up to this many characters: a UCI position line of a game of
// millions of plies fits. A longer line is consumed to its end but cut there, so
// that no input can exhaust the memory.
constexpr std::size_t MAX_INPUT_LINE = std::size_t{64} << 20;

enum class LineRead {
    Line,    // a whole line, without its line end
    TooLong, // a line longer than the limit: its start is kept, the rest discarded
    End,     // end of input before any character
};

// Reads one line of any length from in, the line end ("\n" or "\r\n") removed.
// A last line without a line end counts as a line. A stream on descriptor 0 is
// read through ReadStandardInputLine, never through stdio.
LineRead ReadInputLine(FILE* in, std::string* line, std::size_t limit = MAX_INPUT_LINE);

// Reads one line from descriptor 0 with read(2) into the engine's own buffer: no
// stdio lock is held while it waits, so that the program can always end, and no
// byte is left behind in a stdio buffer where another reader would miss it.
// Only one thread reads standard input at a time: the command prompt and the
// console on the main thread, or the input reader thread of the protocols.
LineRead ReadStandardInputLine(std::string* line, std::size_t limit = MAX_INPUT_LINE);
// For harnesses that put another file on descriptor 0: drops the bytes read
// ahead and the end met, so that reading starts afresh.
void ForgetStandardInput();

// The first blank-separated word of text, or "" when it has none.
std::string FirstWord(const std::string& text);

// Reads a decimal number (optional blanks, optional sign, digits) from *p and moves
// *p past it. Values beyond an int are held at its ends. False when no number
// stands there, and *p is then left where it was.
bool ReadNumber(const char** p, int* value);
// The whole of text (blanks around it allowed) as a number held within lo..hi;
// false when text is anything else.
bool ReadWholeNumber(const std::string& text, int lo, int hi, int* value);
