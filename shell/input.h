// The one reader of standard input once a protocol front end runs: a thread reads
// whole lines into a queue, so that a line is seen as soon as it arrives, also
// while the engine thinks.
#pragma once

#include <functional>
#include <string>

#include "shell/lineinput.h"

// Starts the reader thread unless it runs already. on_line is called on the
// reader's thread after each line is queued (also after the end of input); it
// must only set flags.
void StartInputReader(std::function<void()> on_line);

// Waits for the next line and takes it from the queue. End once the input has
// ended and the queue is empty. Traced like every protocol line.
LineRead NextInputLine(std::string* line);

// Looks at the lines that have arrived since the last call (and not yet been
// taken) in order: visit returns true to take the line out of the queue, false to
// leave it there for NextInputLine. Never waits.
void ScanNewInput(const std::function<bool(LineRead got, const std::string& line)>& visit);

// Makes every waiting line new again for ScanNewInput, as for a new search that
// must see the lines an earlier one left; calls on_line when any is waiting.
void RescanInput();

// Waits until a line (or the end of input) has arrived that ScanNewInput has not
// looked at yet.
void WaitForNewInput();

// Whether a line or the end of input is waiting in the queue, seen by
// ScanNewInput or not.
bool InputWaiting();

// For harnesses that run a front end more than once in one process: waits until
// the reader has met the end of its input, then forgets it, so that the next
// StartInputReader reads afresh.
void StopInputReaderAtEnd();
