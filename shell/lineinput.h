// Input lines for the front ends, read whole from a C stream or from the
// engine's standard input.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "common/text.h"

// A line is kept up to this many characters: a UCI position line of a game of
// millions of plies fits. A longer line is consumed to its end but cut there, so
// that no input can exhaust the memory.
constexpr std::size_t MAX_INPUT_LINE = std::size_t{64} << 20;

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
