// What every fuzz target shares: the engine built once with small hash tables,
// fatal errors turned into an outcome the target can observe, standard input fed
// from the fuzzer's bytes, and checks that end the run loudly when the position
// has been damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Thrown by the fatal-error handler the harness installs: the message the
// program would have ended with.
struct FatalStop {
    std::string message;
};

// Builds the engine's tables once (small hash tables, fatal errors thrown as
// FatalStop, searches capped at a shallow depth) and sets up a fresh game with
// every setting at its default. Call at the start of every input.
void FuzzNewInput();

// Runs f; true when it returned, false when it ended with a fatal message, which
// is the program's documented reaction to bad input.
template <class F> bool RunsToEnd(F&& f) {
    try {
        f();
        return true;
    } catch (const FatalStop&) {
        return false;
    }
}

// Aborts with the reason and the current FEN when the board, the piece lists or
// the keys disagree.
void RequireConsistentPosition(const char* where);
// Aborts with the message when a condition that must hold does not.
void Require(bool condition, const char* what);

// The fuzzer's bytes as text; the terminator stops at the first zero byte, as it
// would for text read by the program.
std::string TextOf(const uint8_t* data, size_t size);

// Generates the side to move's moves and, unless the other king already stands
// in check, makes and takes back each one, checking the position after each.
void ExerciseMoves();

// Replaces standard input by the given bytes for its lifetime.
class StdinFrom {
  public:
    StdinFrom(const uint8_t* data, size_t size);
    ~StdinFrom();
    StdinFrom(const StdinFrom&) = delete;
    StdinFrom& operator=(const StdinFrom&) = delete;

  private:
    int saved_; // the descriptor 0 it replaced
};

// A private directory for files the targets write, removed at exit.
const std::string& ScratchDir();
// Writes bytes to a file of the scratch directory; returns its path.
std::string WriteScratchFile(const char* name, const uint8_t* data, size_t size);
