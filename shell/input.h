// The one reader of standard input once a protocol front end runs: a thread reads
// whole lines (read(2) on descriptor 0, no stdio) into a queue, so that a line is
// seen as soon as it arrives, also while the engine thinks, and so that quit ends
// the program at once whatever the reader is doing.
//
// The search never reads protocol text. While a search runs, the front end holds
// an urgent window open: each line that arrives with nothing queued before it is
// put to the front end's urgency rule on the reader's thread, and the rule acts
// on the running search through flags (stop, ponderhit, readyok to print, ...).
// A line that arrives behind a queued one (a position or a go not yet run) waits
// in the queue, in input order; when the search of that go begins and opens its
// window, the urgent lines queued right behind it act on it.
//
// What each protocol word does while a search runs (the rules are UciUrgency in
// uci.cpp and XboardUrgency in xboard.cpp):
//   UCI
//     isready    readyok at once, from the search's next clock check
//     stop       the search ends with its best move
//     ponderhit  the ponder search becomes the timed search, its clock starting now
//     quit       the search ends, its bestmove is printed, then the engine ends
//     end of input  stops a search that nothing else would end (infinite, or
//                pondering before ponderhit); any other search runs to its limit
//     anything else waits for the search to end
//   XBoard, thinking on its move
//     ?          moves now
//     force, new, result, undo, remove, edit, setboard, quit
//                abandon the search (no move is printed), then are handled
//     easy, hard taken at once
//     end of input and anything else wait for the move
//   XBoard, analysing
//     .          prints the status line
//     easy, hard taken at once
//     end of input and anything else stop the analysis to be handled; the
//                analysis then starts again on the position on the board
//   XBoard, a hint's search
//     ., easy, hard  taken at once
//     anything else ends it (the hint is the best move so far), then is handled
//   XBoard, pondering (after hard, on the reply the engine expects)
//     time, otim kept, and read when the ponder search ends or is hit
//     the expected reply (bare or after usermove)
//                a ponder hit: the search goes on as the engine's move, its
//                clock starting now; from then on it is thinking on its move
//     ?, hard    taken at once
//     easy       ends the ponder search
//     end of input and anything else end the ponder search, then are handled:
//                the expected reply is taken back first
//     once ended, every later line waits (easy, hard taken at once): the
//                expected reply among them is a real move, no longer a hit;
//                after a hit the reply stays on the board whatever follows
#pragma once

#include <cstdint>
#include <string>

#include "shell/lineinput.h"

// What the front end does with a line that arrives while its window is open.
enum class Urgency {
    Wait,         // handled by the front end's loop after the search, in order
    Act,          // acted on now, through flags, and done with
    ActAndHandle, // acted on now (the search stops), then handled by the loop
};
// Decides about a line (or the end of input) and sets the flags that act on the
// running search. Runs with the reader's lock held, on the reader's thread or on
// the thread that opens the window: it must only set flags.
using UrgencyRule = Urgency (*)(LineRead got, const std::string& line);

// Starts the reader thread unless it runs already, and installs the rule.
void StartInputReader(UrgencyRule rule);

// Waits for the next line and takes it from the queue. End once the input has
// ended and the queue is empty; the end stays, so every later call sees it too.
// Traced like every protocol line.
LineRead NextInputLine(std::string* line);

// The search of the line just taken begins: the lines queued right behind it are
// put to the rule in order until one waits, and so is every later line that
// arrives while nothing is queued, until the window closes.
void OpenUrgentWindow();
void CloseUrgentWindow();

// Whether a line is waiting in the queue (the end of input does not count).
bool InputWaiting();
// Whether the input has ended: nothing more will come.
bool InputEnded();

// The number of lines (and ends) that have arrived so far; WaitForArrivalAfter
// returns once more than `seen` have.
uint64_t InputArrivals();
void WaitForArrivalAfter(uint64_t seen);

// For harnesses that run a front end more than once in one process: waits until
// the reader has met the end of its input, then forgets it, so that the next
// StartInputReader reads afresh.
void StopInputReaderAtEnd();
