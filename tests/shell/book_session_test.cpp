// The opening book end to end, through the UCI front end: a book move comes at
// once without a search report, a search reports its iterations.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/shell/session_util.h"
#include "tests/support/session.h"

namespace {

struct Reply {
    std::string move;
    int reports; // info lines printed before the move
};

Reply Ask(EngineSession& e, const std::string& position) {
    const std::size_t before = e.Lines().size();
    // Two seconds a move, so that a search reports at least its first iteration
    // even in a slow (sanitizer) build; book moves come at once.
    e.Send(position + "\ngo wtime 80000 btime 80000\n");
    const std::string best = e.WaitFor("bestmove ");
    const std::vector<std::string> after(e.Lines().begin() + before, e.Lines().end());
    return {MoveOfLine(best), CountLines(after, "info ")};
}

TEST(BookSession, QuestionMarkMovesAndLeavingTheBook) {
    ScratchDir dir("BOOK=lines.txt\nISCRYPTED=0\n");
    dir.Write("lines.txt", "e2e4 e7e5? g1f3 b8c6 f1c4\n");
    EngineSession e(dir.path());
    e.Send("uci\n");
    // As White the engine follows the line; the '?' move is the opponent's and
    // is matched like any other.
    Reply r = Ask(e, "ucinewgame\nposition startpos");
    EXPECT_EQ(r.move, "e2e4");
    EXPECT_EQ(r.reports, 0);
    r = Ask(e, "position startpos moves e2e4 e7e5");
    EXPECT_EQ(r.move, "g1f3");
    EXPECT_EQ(r.reports, 0);
    r = Ask(e, "position startpos moves e2e4 e7e5 g1f3 b8c6");
    EXPECT_EQ(r.move, "f1c4");
    EXPECT_EQ(r.reports, 0);

    // As Black it may not choose e7e5: the book is left and the engine searches,
    // and it stays out of the book for the rest of the game.
    r = Ask(e, "ucinewgame\nposition startpos moves e2e4");
    EXPECT_GT(r.reports, 0);
    MirrorStart();
    ASSERT_TRUE(MirrorPlay("e2e4"));
    ASSERT_TRUE(MirrorPlay(r.move));
    const std::string reply = MirrorAnyMove(0);
    r = Ask(e, "position startpos moves e2e4 " + r.move + " " + reply);
    EXPECT_GT(r.reports, 0);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

TEST(BookSession, ShippedBookIsReadScrambledFromTheBuildDirectory) {
    // Where make run starts the engine: beside the scrambled Tbook.bin.
    EngineSession e(TENBY_BUILD_DIR);
    e.Send("uci\n");
    // 1. d2d4 leaves the built-in line at once, but not the shipped book.
    Reply r = Ask(e, "ucinewgame\nposition startpos moves d2d4");
    EXPECT_EQ(r.reports, 0);
    ASSERT_GE(r.move.size(), 4u) << "no move";
    // A line of the source that begins with d2d4 and that move, whole.
    std::ifstream source(TENBY_SOURCE_DIR "/book/openings.txt");
    std::string line;
    bool listed = false;
    while (std::getline(source, line))
        listed = listed || (line + " ").rfind("d2d4 " + r.move + " ", 0) == 0;
    EXPECT_TRUE(listed) << r.move;
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

} // namespace
