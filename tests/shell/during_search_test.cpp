// Commands that arrive while the engine thinks: each is sent during a search that
// would not end on its own, after its first report, and must act on it.
#include <gtest/gtest.h>

#include <string>

#include "tests/shell/session_util.h"
#include "tests/support/session.h"

namespace {

// Searches that do not end on their own, so that every command below arrives
// while they run, however loaded the machine: an XBoard search of ten minutes,
// White to move after h3 h6, and an infinite UCI search.
constexpr const char* XBOARD_THINK =
    "xboard\nprotover 2\nnew\npost\nst 600\nforce\nh2h3\nh7h6\ngo\n";
constexpr const char* UCI_THINK = "uci\nposition startpos moves h2h3\n"
                                  "position startpos moves h2h3 h7h6\ngo infinite\n";
// Far more than any answer below needs, far less than the searches last.
constexpr int ANSWER_MS = 8000;

// Starts a search and waits for its first report.
void StartThinking(EngineSession& e, const char* think, const char* report) {
    e.Send(think);
    ASSERT_NE(e.WaitFor(report), "");
}

// Whether the move of an answer line is legal after h3 h6.
bool LegalAfterTheOpening(const std::string& answer) {
    MirrorStart();
    return MirrorPlay("h2h3") && MirrorPlay("h7h6") && MirrorPlay(MoveOfLine(answer));
}

struct Abandon {
    const char* lines; // the command, and what puts the engine at rest after it
};

class XboardAbandons : public ::testing::TestWithParam<Abandon> {};

// The command ends the search without a move; what it says then acts. A later
// protover shows the loop has moved on.
TEST_P(XboardAbandons, SearchWithoutAMove) {
    ScratchDir dir;
    EngineSession e(dir.path());
    StartThinking(e, XBOARD_THINK, "3 ");
    e.Send(std::string(GetParam().lines) + "protover 2\n");
    ASSERT_NE(e.WaitFor("feature", ANSWER_MS), "");
    EXPECT_EQ(CountLines(e.Lines(), "move "), 0);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, XboardAbandons,
    ::testing::Values(Abandon{"force\n"}, Abandon{"new\n"}, Abandon{"result 1-0 {adjudication}\n"},
                      Abandon{"undo\n"}, Abandon{"remove\nforce\n"}, Abandon{"edit\n.\nforce\n"},
                      Abandon{"setboard 8/8/8/8/8/8/8/K1k5 w - - 0 1\nforce\n"}));

struct QuitCase {
    const char* think;  // a search that runs until told otherwise
    const char* report; // its first report
    const char* answer; // the engine's move
    int answers;        // how many quit leaves: UCI still gives its best move so far
};

class QuitDuringSearch : public ::testing::TestWithParam<QuitCase> {};

// Quit ends the engine at once, idle or thinking, while the interface keeps its
// end of the pipe open: nothing waits for more input.
TEST_P(QuitDuringSearch, EndsAtOnce) {
    ScratchDir dir;
    EngineSession e(dir.path());
    StartThinking(e, GetParam().think, GetParam().report);
    e.Send("quit\n");
    EXPECT_EQ(e.AwaitExit(ANSWER_MS), 0);
    EXPECT_EQ(CountLines(e.Lines(), GetParam().answer), GetParam().answers);
}

INSTANTIATE_TEST_SUITE_P(Protocols, QuitDuringSearch,
                         ::testing::Values(QuitCase{XBOARD_THINK, "3 ", "move ", 0},
                                           QuitCase{UCI_THINK, "info depth 3", "bestmove", 1}));

TEST(DuringSearch, QuitWhileIdleEndsWithThePipeOpen) {
    for (const char* input : {"xboard\nprotover 2\nquit\n", "uci\nquit\n", "bye\n"}) {
        SCOPED_TRACE(input);
        ScratchDir dir;
        EngineSession e(dir.path());
        e.Send(input);
        EXPECT_EQ(e.AwaitExit(ANSWER_MS), 0);
    }
}

TEST(DuringSearch, XboardQuestionMarkMovesNow) {
    ScratchDir dir;
    EngineSession e(dir.path());
    StartThinking(e, XBOARD_THINK, "3 ");
    e.Send("?\n");
    const std::string move = e.WaitFor("move ", ANSWER_MS);
    EXPECT_TRUE(LegalAfterTheOpening(move)) << move;
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

// The race of a game ended by the interface while the engine thinks: the result,
// force, new and the next game's first move come in together; the only move the
// engine then prints is Black's answer in the new game.
TEST(DuringSearch, XboardGameEndRaceLeavesNoStaleMove) {
    ScratchDir dir;
    EngineSession e(dir.path());
    StartThinking(e, XBOARD_THINK, "3 ");
    e.Send("result 1/2-1/2 {adjudication}\nforce\nnew\nlevel 40 0:02 0\npost\ntime 200\notim 200\n"
           "e2e4\n");
    const std::string move = e.WaitFor("move ", ANSWER_MS);
    MirrorStart();
    ASSERT_TRUE(MirrorPlay("e2e4"));
    EXPECT_TRUE(MirrorPlay(MoveOfLine(move))) << move;
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
    EXPECT_EQ(CountLines(e.Lines(), "move "), 1);
}

TEST(DuringSearch, UciIsReadyIsAnsweredWhileTheSearchGoesOn) {
    ScratchDir dir;
    EngineSession e(dir.path());
    StartThinking(e, UCI_THINK, "info depth 3");
    e.Send("isready\n");
    ASSERT_NE(e.WaitFor("readyok", ANSWER_MS), "");
    EXPECT_EQ(CountLines(e.Lines(), "bestmove"), 0);
    e.Send("stop\n");
    const std::string best = e.WaitFor("bestmove", ANSWER_MS);
    EXPECT_TRUE(LegalAfterTheOpening(best)) << best;
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
    EXPECT_EQ(CountLines(e.Lines(), "bestmove"), 1);
}

// An interface that does not wait for bestmove: the stop, the next position, its
// ponder search and the ponderhit come in one burst. The stop acts on the running
// search; the ponderhit waits for the search it follows, which then moves in its
// own time, with no further command.
TEST(DuringSearch, UciBurstActsOnTheSearchEachLineFollows) {
    ScratchDir dir;
    EngineSession e(dir.path());
    StartThinking(e, UCI_THINK, "info depth 3");
    e.Send("stop\nposition startpos moves h2h3 h7h6 g1f3\n"
           "go ponder wtime 2000 btime 2000\nponderhit\n");
    EXPECT_TRUE(LegalAfterTheOpening(e.WaitFor("bestmove", ANSWER_MS)));
    const std::string second = e.WaitFor("bestmove", ANSWER_MS);
    MirrorStart();
    ASSERT_TRUE(MirrorPlay("h2h3") && MirrorPlay("h7h6") && MirrorPlay("g1f3"));
    EXPECT_TRUE(MirrorPlay(MoveOfLine(second))) << second;
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

// A hint is the best move found so far when the next command cuts its search
// short.
TEST(DuringSearch, XboardHintCutShortGivesTheBestMoveSoFar) {
    ScratchDir dir;
    EngineSession e(dir.path());
    e.Send("xboard\nprotover 2\nnew\nforce\nst 600\nh2h3\nh7h6\nhint\n");
    ASSERT_NE(e.WaitFor("feature done=1"), "");
    e.Send("g1f3\n");
    const std::string hint = e.WaitFor("Hint: ", ANSWER_MS);
    EXPECT_TRUE(LegalAfterTheOpening("move " + hint.substr(6))) << hint;
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

} // namespace
