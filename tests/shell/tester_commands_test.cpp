// The command lines of engine testers: `tenby bench`, `tenby perft` and UCI's
// `go perft`.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/shell/session_util.h"
#include "tests/support/engine.h"
#include "tests/support/session.h"

namespace {

// Trailing newlines are skipped first, so "a\nb\n\n" gives "b"; text that is empty or all newlines
// gives "".
std::string LastLine(const std::string& text) {
    const std::size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Counts the lines that are wholly a move, a colon and a number, such as "e2e4: 600" or "a7a8q:
// 1"; the total line does not match. A last line without its newline is not counted.
int CountMoveLines(const std::string& text) {
    const std::regex move_line("^[a-h][1-8][a-h][1-8][nbrq]?: [0-9]+$");
    int n = 0;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        if (std::regex_match(text.substr(at, end - at), move_line)) ++n;
    return n;
}

TEST(TesterCommands, BenchEndsWithTheNodesAndTheSpeed) {
    std::string out;
    ASSERT_EQ(RunCommand(TENBY_BINARY " bench 2 </dev/null", &out, nullptr), 0);
    std::smatch m;
    // Kept in a named string because the matches in m point into it and are read below.
    const std::string last = LastLine(out);
    ASSERT_TRUE(std::regex_match(last, m, std::regex("([0-9]+) nodes ([0-9]+) nps"))) << last;
    EXPECT_NE(out.find("\nNodes searched: " + m[1].str() + "\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Usage"), std::string::npos) << "no banner before the bench";
}

TEST(TesterCommands, PerftCountsFromTheStartByFirstMove) {
    std::string out;
    ASSERT_EQ(RunCommand(TENBY_BINARY " perft 3 </dev/null", &out, nullptr), 0);
    // Sixteen pawn moves and four knight moves, each with its own line.
    EXPECT_EQ(CountMoveLines(out), 20);
    EXPECT_NE(out.find("e2e4: 600\n"), std::string::npos) << out;
    EXPECT_EQ(LastLine(out), "Nodes searched: 8902");
}

TEST(TesterCommands, BadArgumentsGetTheUsage) {
    // Zero, a word, an argument too many, none at all, a depth out of range, a negative one, and a
    // number too big for 64 bits.
    for (const char* args : {"bench 0", "bench x", "bench 2 3", "perft", "perft 21", "perft -1",
                             "perft 99999999999999999999"}) {
        std::string out, err;
        EXPECT_EQ(RunCommand(std::string(TENBY_BINARY " ") + args + " </dev/null", &out, &err), 2)
            << args;
        EXPECT_NE(err.find("usage:"), std::string::npos) << args << ": " << err;
        EXPECT_EQ(out, "") << args;
    }
}

TEST(TesterCommands, UciGoPerftCountsThePositionAndGivesNoMove) {
    ScratchDir dir;
    EngineSession e(dir.path());
    e.Send(
        "uci\nposition fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1\n"
        "go perft 2\nisready\n");
    // Waiting for the total and then for readyok means the lines of all the moves have been read
    // before they are counted.
    EXPECT_EQ(e.WaitFor("Nodes searched"), "Nodes searched: 2039");
    ASSERT_EQ(e.WaitFor("readyok"), "readyok");
    std::string text;
    // The newline is put back because CountMoveLines passes over a line without one.
    for (const std::string& line : e.Lines()) text += line + "\n";
    EXPECT_EQ(CountMoveLines(text), 48);
    // Depths out of range, or none, are refused; the engine goes on.
    e.Send("go perft 0\ngo perft 8\ngo perft\nposition startpos\ngo perft 1\nisready\n");
    // One refusal each for 0, 8 and the missing depth.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(e.WaitFor("info string"), "info string go perft needs a depth from 1 to 7");
    EXPECT_EQ(e.WaitFor("Nodes searched"), "Nodes searched: 20");
    EXPECT_EQ(e.WaitFor("readyok"), "readyok");
    // Covers the whole session, the refused commands included.
    EXPECT_EQ(CountLines(e.Lines(), "bestmove"), 0);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

} // namespace
