// What real callers do to the engine: pipe in a whole session and close the pipe,
// send numbers it cannot read, and read a score before every bestmove.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/session_util.h"
#include "tests/support/session.h"

namespace {

// Seconds enough for every answer below.
constexpr int ANSWER_MS = 20000;

// The end of input means that nothing more will come: what the input asked for
// is still done and answered, then the engine ends with success. A search with
// no end of its own is stopped by it and still gives its move.
TEST(Callers, PipedInputIsAnsweredBeforeTheEnd) {
    struct Case {
        const char* input;
        const char* answer; // the start of the line that must come
    };
    const Case cases[] = {
        {"uci\nposition startpos moves h2h3\ngo depth 5\n", "bestmove "},
        {"uci\nposition startpos moves h2h3\ngo movetime 300\n", "bestmove "},
        {"uci\nposition startpos moves h2h3\ngo nodes 20000\n", "bestmove "},
        {"uci\nposition startpos moves h2h3\ngo wtime 3000 btime 3000\n", "bestmove "},
        {"uci\nposition startpos moves h2h3\ngo infinite\n", "bestmove "},
        {"uci\nposition startpos moves h2h3\ngo ponder wtime 3000 btime 3000\n", "bestmove "},
        {"xboard\nnew\nsd 4\nh2h4\n", "move "},
        {"xboard\nprotover 2\nnew\nst 1\nh2h4\n", "move "},
        // Analysis has no end of its own: the end of input ends it.
        {"xboard\nprotover 2\nnew\nforce\npost\nanalyze\n", "feature done=1"},
        {"play\n1\n1\n", "FEN position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        ScratchDir dir;
        EngineSession e(dir.path());
        e.Send(c.input);
        EXPECT_EQ(e.Finish(ANSWER_MS), 0);
        bool answered = false;
        for (const std::string& line : e.Lines())
            answered = answered || line.compare(0, std::string(c.answer).size(), c.answer) == 0;
        EXPECT_TRUE(answered);
    }
}

// Every bestmove that came from a search follows an info line with a score: a
// single reply that is mated, bare kings, a side already mated or stalemated, a
// search stopped before its first iteration. What the engine's move does to the
// game is said as information before it.
TEST(Callers, EveryBestmoveFollowsAScore) {
    struct Case {
        const char* lines;
        const char* score; // the score of the last info line before bestmove
        const char* best;
    };
    const Case cases[] = {
        {"position fen r4bk1/ppp2ppp/8/8/4p3/6n1/PPPP2PP/1N1R2K1 b - - 0 1 moves f8c5\n"
         "go depth 6\n",
         "score mate -1", "bestmove d2d4"},
        {"position fen 8/8/4k3/8/8/3K4/8/8 w - - 0 1\ngo depth 6\n", "score cp 0", "bestmove "},
        {"position startpos moves f2f3 e7e5 g2g4 d8h4\ngo depth 3\n", "score mate 0",
         "bestmove 0000"},
        {"position fen k7/8/1Q6/8/8/8/8/7K b - - 0 1\ngo depth 3\n", "score cp 0", "bestmove 0000"},
        {"position startpos moves h2h3\ngo infinite\nstop\n", "score ", "bestmove "},
        {"position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo depth 3\n", "score mate 1",
         "bestmove a1a8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        ScratchDir dir;
        EngineSession e(dir.path());
        e.Send(std::string("uci\n") + c.lines);
        const std::string best = e.WaitFor("bestmove", ANSWER_MS);
        EXPECT_EQ(best.compare(0, std::string(c.best).size(), c.best), 0) << best;
        std::string score;
        for (const std::string& line : e.Lines())
            if (line.compare(0, 5, "info ") == 0 && line.find(" score ") != std::string::npos)
                score = line.substr(line.find(" score ") + 1);
        EXPECT_EQ(score.compare(0, std::string(c.score).size(), c.score), 0) << score;
        e.Send("quit\n");
        EXPECT_EQ(e.Finish(), 0);
    }
    // The mate the engine gives is announced before its move, without a result
    // token: through an adapter xboard would read one as a claim before the move.
    ScratchDir dir;
    EngineSession e(dir.path());
    e.Send("uci\nposition fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo depth 3\n");
    EXPECT_EQ(e.WaitFor("info string"), "info string the game ends: white checkmates");
    EXPECT_EQ(e.WaitFor("bestmove"), "bestmove a1a8");
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

// A number the engine cannot read is named and its limit ignored: never a search
// without end.
TEST(Callers, UnreadableNumbersAreNamed) {
    ScratchDir dir("ISTRACED=1\n");
    EngineSession e(dir.path());
    e.Send("uci\nposition startpos moves h2h3\ngo movetime 1000.0\n");
    EXPECT_EQ(e.WaitFor("info string"), "info string bad number, limit ignored: movetime 1000.0");
    ASSERT_NE(e.WaitFor("info depth 3"), "");
    e.Send("stop\n");
    ASSERT_NE(e.WaitFor("bestmove", ANSWER_MS), "");
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
    // The search had the default time of a move, not the infinite one.
    EXPECT_NE(dir.Read("trace.txt").find("max_time=180000"), std::string::npos);

    const std::vector<std::string> xboard = {"level 40 x 0", "st abc",      "sd ten",    "time 12x",
                                             "otim none",    "memory lots", "cores many"};
    EngineSession x(dir.path());
    std::string input = "xboard\nprotover 2\n";
    for (const std::string& line : xboard) input += line + "\n";
    x.Send(input + "ping 1\n");
    ASSERT_NE(x.WaitFor("pong 1"), "");
    x.Send("quit\n");
    EXPECT_EQ(x.Finish(), 0);
    std::vector<std::string> errors;
    for (const std::string& line : x.Lines())
        if (line.compare(0, 5, "Error") == 0) errors.push_back(line);
    ASSERT_EQ(errors.size(), xboard.size());
    for (std::size_t i = 0; i < xboard.size(); ++i)
        EXPECT_EQ(errors[i], "Error (bad number): " + xboard[i]);
}

// Promotion letters in upper case, as some interfaces and people write them.
TEST(Callers, UpperCasePromotionsAreMoves) {
    ScratchDir dir;
    EngineSession x(dir.path());
    x.Send("xboard\nprotover 2\nnew\nforce\nsetboard 7k/P7/8/8/8/8/8/K7 w - - 0 1\na7a8Q\n"
           "ping 1\n");
    ASSERT_NE(x.WaitFor("pong 1"), "");
    x.Send("quit\n");
    EXPECT_EQ(x.Finish(), 0);
    EXPECT_EQ(CountLines(x.Lines(), "Illegal"), 0);
    EXPECT_EQ(CountLines(x.Lines(), "Error"), 0);

    EngineSession u(dir.path());
    u.Send("uci\nposition fen 7k/P7/8/8/8/8/8/K7 w - - 0 1 moves a7a8Q\ngo depth 3\n");
    EXPECT_EQ(u.WaitFor("bestmove").compare(0, 9, "bestmove "), 0);
    u.Send("quit\n");
    EXPECT_EQ(u.Finish(), 0);
    EXPECT_EQ(CountLines(u.Lines(), "info string"), 0);
}

} // namespace
