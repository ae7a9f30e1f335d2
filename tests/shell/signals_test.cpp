// The signals graphical interfaces send: XBoard interrupts its engine at every
// move (the long games send SIGINT after each one), and an interface closing
// down may send SIGTERM right after quit. The protocols ignore the first; the
// second ends the engine, as it must.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/shell/session_util.h"
#include "tests/support/session.h"

namespace {

struct Protocol {
    const char* start;    // the prompt word and the first commands
    const char* started;  // the line that shows the loop is running
    const char* think;    // a search that runs until it is told to move, out of the book
    const char* thinking; // the report of an iteration of that search
    const char* answer;   // what begins the engine's move
    const char* move_now; // the command that makes it move at once
};

const Protocol Protocols[] = {
    {"xboard\nprotover 2\n", "feature", "new\npost\nst 600\nh2h3\n", "3 ", "move ", "?\n"},
    {"uci\n", "uciok", "position startpos moves h2h3\ngo infinite\n", "info depth 3", "bestmove",
     "stop\n"},
};

class Signals : public ::testing::TestWithParam<Protocol> {};

TEST_P(Signals, InterruptsDuringASearchAreIgnored) {
    ScratchDir dir;
    EngineSession e(dir.path());
    e.Send(GetParam().start);
    ASSERT_NE(e.WaitFor(GetParam().started), "");
    e.Signal(SIGINT);
    e.Send(GetParam().think);
    ASSERT_NE(e.WaitFor(GetParam().thinking), "");
    for (int i = 0; i < 5; ++i) e.Signal(SIGINT);
    // Still thinking: told to move now, it moves.
    e.Send(GetParam().move_now);
    ASSERT_NE(e.WaitFor(GetParam().answer), "");
    e.Send("quit\n");
    int signal = -1;
    EXPECT_EQ(e.Finish(30000, &signal), 0);
    EXPECT_EQ(signal, 0);
    EXPECT_EQ(CountLines(e.Lines(), GetParam().answer), 1);
}

TEST_P(Signals, TerminateRightAfterQuitEndsTheEngine) {
    ScratchDir dir;
    EngineSession e(dir.path());
    e.Send(GetParam().start);
    ASSERT_NE(e.WaitFor(GetParam().started), "");
    e.Send("quit\n");
    e.Signal(SIGTERM);
    // Whichever comes first ends it: quit with code 0, or the signal.
    int signal = -1;
    const int code = e.Finish(10000, &signal);
    EXPECT_TRUE((code == 0 && signal == 0) || signal == SIGTERM) << code << " " << signal;
}

TEST_P(Signals, TerminateEndsASearch) {
    ScratchDir dir;
    EngineSession e(dir.path());
    e.Send(GetParam().start);
    ASSERT_NE(e.WaitFor(GetParam().started), "");
    e.Send(GetParam().think);
    ASSERT_NE(e.WaitFor(GetParam().thinking), "");
    e.Signal(SIGTERM);
    int signal = -1;
    e.Finish(10000, &signal);
    EXPECT_EQ(signal, SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(Protocols, Signals, ::testing::ValuesIn(Protocols));

} // namespace
