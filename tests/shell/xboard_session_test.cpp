// The XBoard protocol end to end: build/tenby driven through pipes as a GUI does.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "common/text.h"
#include "tests/shell/session_util.h"
#include "tests/support/session.h"

namespace {

// The prompt word and the handshake arrive in one write, as GUIs send them.
void Handshake(EngineSession& e) {
    e.Send("xboard\nprotover 2\n");
    ASSERT_EQ(e.WaitFor("feature"), "feature done=0");
    const std::string features = e.WaitFor("feature");
    for (const char* f : {"myname=\"Tenby ", "ping=1", "setboard=1", "usermove=1", "analyze=1",
                          "memory=1", "sigint=0", "sigterm=0", "time=1"})
        EXPECT_NE(features.find(f), std::string::npos) << f << " missing in " << features;
    ASSERT_EQ(e.WaitFor("feature"), "feature option=\"Style -combo Classic /// Strong\"");
    ASSERT_EQ(e.WaitFor("feature"), "feature option=\"MultiPV -spin 1 1 64\"");
    ASSERT_EQ(e.WaitFor("feature"), "feature option=\"Limit Strength -check 0\"");
    ASSERT_EQ(e.WaitFor("feature"), "feature option=\"Elo -spin 1500 800 2400\"");
    // No polyglot book unless config.ini names one.
    ASSERT_EQ(e.WaitFor("feature"), "feature option=\"BookFile -file \"");
    ASSERT_EQ(e.WaitFor("feature"), "feature option=\"BookBest -check 0\"");
    ASSERT_EQ(e.WaitFor("feature"), "feature done=1");
}

TEST(XboardSession, HandshakeAndAShortGameWithLegalReplies) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    // A quarter of a second a move: 10 s on the clock, 40 moves a control.
    e.Send("new\nlevel 40 1 0\npost\n");
    MirrorStart();
    for (int i = 0; i < 6; ++i) {
        const std::string mine = MirrorAnyMove(3 * i + 1);
        ASSERT_TRUE(MirrorPlay(mine));
        e.Send("time 1000\notim 1000\n" + mine + "\n");
        const std::string reply = e.WaitFor("move ");
        ASSERT_NE(reply, "") << "no reply to " << mine;
        ASSERT_TRUE(MirrorPlay(MoveOfLine(reply))) << reply << " after " << mine;
        if (!MirrorHasMoves()) break;
    }
    // The clock report of the opponent is taken quietly.
    EXPECT_EQ(CountLines(e.Lines(), "Error"), 0);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

TEST(XboardSession, IllegalMovesAreRefusedAndChangeNothing) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    e.Send("new\nforce\ne2e5\ne3e4\ne7e5\ne1e2\ne2e4\nfoo\n");
    EXPECT_EQ(e.WaitFor("Illegal"), "Illegal move: e2e5");
    EXPECT_EQ(e.WaitFor("Illegal"), "Illegal move: e3e4");
    EXPECT_EQ(e.WaitFor("Illegal"), "Illegal move: e7e5");
    EXPECT_EQ(e.WaitFor("Illegal"), "Illegal move: e1e2");
    EXPECT_EQ(e.WaitFor("Error"), "Error (unknown command): foo");
    // A pawn reaching the last rank needs its letter.
    e.Send("edit\n#\nKe1\nPa7\nc\nKe8\n.\nwhite\nforce\na7a8\na7a8r\ne8e7\n");
    EXPECT_EQ(e.WaitFor("Illegal"), "Illegal move: a7a8");
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
    EXPECT_EQ(CountLines(e.Lines(), "Illegal"), 5);
}

TEST(XboardSession, UndoRemoveForceAndEdit) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    // undo right after new does nothing; undo takes back one ply and remove two.
    e.Send("new\nforce\nundo\ne2e4\ne7e5\nundo\ne7e6\ng1f3\nremove\nd7d5\n");
    // edit: a position in which White may castle queen-side and Black not at all.
    e.Send("edit\n#\nKe1\nRa1\nc\nKe8\nRh8\n.\nwhite\nforce\ne1c1\ne8g8\n");
    e.Send("edit\n#\nKe1\nRa1\nc\nKe8\nRa8\n.\nblack\nforce\ne8g8\ne8c8\n");
    e.Send("ping 7\n");
    EXPECT_EQ(e.WaitFor("pong"), "pong 7");
    EXPECT_EQ(CountLines(e.Lines(), "Illegal move: e8g8"), 1);
    EXPECT_EQ(CountLines(e.Lines(), "Illegal"), 1);

    // After edit the book is not consulted: the engine searches and posts.
    e.Send("edit\n#\nKe1\nQd1\nPe2\nc\nKe8\nPe7\n.\nwhite\npost\nlevel 40 1 0\ntime 4000\ngo\n");
    const std::string reply = e.WaitFor("move ");
    EXPECT_NE(reply, "");
    EXPECT_GT(CountLines(e.Lines(), "3 "), 0) << "no thinking line of depth 3";
    // An edit without both kings is refused and the position stays.
    e.Send("force\nedit\n#\nKe1\n.\n");
    EXPECT_EQ(e.WaitFor("Error (illegal"), "Error (illegal position): edit");
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

TEST(XboardSession, ResultLines) {
    struct Case {
        const char* commands;
        const char* result;
    };
    const Case cases[] = {
        {"new\nforce\nf2f3\ne7e5\ng2g4\nd8h4\n", "0-1 {Black Checkmates}"},
        {"edit\n#\nKf7\nQg5\nc\nKh8\n.\nwhite\nforce\ng5g6\n", "1/2-1/2 {Stalemate}"},
        // The starting position for the third time (it used to take a fourth).
        {"new\nforce\ng1f3\ng8f6\nf3g1\nf6g8\ng1f3\ng8f6\nf3g1\nf6g8\n",
         "1/2-1/2 {Draw by repetition}"},
        {"edit\n#\nKe1\nc\nKe8\nQe2\n.\nwhite\nforce\ne1e2\n",
         "1/2-1/2 {Draw. Not enough material.}"},
    };
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    // One game after the other in one run: the loop carries on after a result.
    for (const Case& c : cases) e.Send(c.commands);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
    for (const Case& c : cases) EXPECT_EQ(CountLines(e.Lines(), c.result), 1) << c.result;
    // Nothing else is announced.
    EXPECT_EQ(CountLines(e.Lines(), "1-0") + CountLines(e.Lines(), "0-1") +
                  CountLines(e.Lines(), "1/2-1/2"),
              4);
}

TEST(XboardSession, TimeAllotmentsAreTraced) {
    // A book that answers every move at once, so the engine's clock is the only
    // figure that changes.
    ScratchDir dir("ISTRACED=1\nBOOK=book.txt\nISCRYPTED=0\n");
    dir.Write("book.txt", "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 c2c3 g8f6 d2d4 e5d4 e1g1 d4c3\n");
    EngineSession e(dir.path());
    Handshake(e);
    e.Send("new\nlevel 40 5 0\n");
    for (const char* move : {"e2e4", "g1f3", "f1c4", "c2c3", "d2d4", "e1g1"}) {
        e.Send(std::string("time 6000\n") + move + "\n");
        ASSERT_NE(e.WaitFor("move "), "") << move;
    }
    e.Send("level 0 2 12\nquit\n");
    EXPECT_EQ(e.Finish(), 0);
    const std::string trace = dir.Read("trace.txt");
    std::string figures;
    for (std::size_t p = trace.find("max_time="); p != std::string::npos;
         p = trace.find("max_time=", p + 1))
        figures += trace.substr(p + 9, trace.find('\n', p) - p - 9) + " ";
    // 60 s shared among the moves left of 40: 40, 39, 38, 37, 36 and 35, each
    // less the 50 ms a move loses outside the search.
    EXPECT_EQ(figures, "1450 1488 1528 1571 1616 1664 ");
    EXPECT_NE(trace.find("--------------- new game (XBOARD)--------------"), std::string::npos);
    EXPECT_NE(trace.find(" : level 40 5 0\n"), std::string::npos);
}

TEST(XboardSession, PositionWhereAKingCanBeTakenIsNotPlayed) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    // The queen gives check with White to move: no move is legal, no search runs.
    e.Send("edit\n#\nKc7\nQc6\nc\nKa8\n.\nwhite\nforce\nc6a8\nc6b6\ngo\n");
    EXPECT_EQ(e.WaitFor("Illegal"), "Illegal move: c6a8");
    EXPECT_EQ(e.WaitFor("Illegal"), "Illegal move: c6b6");
    EXPECT_EQ(e.WaitFor("tellusererror"),
              "tellusererror Illegal position: the side not to move is in check");
    e.Send("new\nlevel 40 1 0\ntime 400\ne2e4\n");
    EXPECT_NE(e.WaitFor("move "), "");
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

TEST(XboardSession, GarbageNeitherCrashesNorHangs) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    std::string junk = "level 99999999999 -99999999999 99999999999\ntime 99999999999999\n";
    junk += std::string(200000, 'e') + "\n";
    const char binary[] = "\x01\xff\x00\x7f garbage\x00\n";
    junk += std::string(binary, sizeof binary - 1);
    junk += "e2e4" + std::string(3000, '4') + "\n";
    junk += "new\nlevel 40 1 0\ntime 400\ne2e4\n";
    e.Send(junk);
    EXPECT_NE(e.WaitFor("move "), "");
    // End of input in the middle of edit mode.
    e.Send("force\nedit\n#\nKe1\n");
    EXPECT_EQ(e.Finish(), 0);
}

// The options the features declare are set by "option NAME=VALUE"; an unknown
// option or value is an error that changes nothing.
TEST(XboardSession, EngineOptions) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    e.Send("option Style=Strong\noption Style=Fast\noption Colour=blue\nping 1\n");
    EXPECT_EQ(e.WaitFor("Error (no such"), "Error (no such style): option Style=Fast");
    EXPECT_EQ(e.WaitFor("Error (unknown"), "Error (unknown option): option Colour=blue");
    EXPECT_EQ(e.WaitFor("pong 1"), "pong 1");
    EXPECT_EQ(CountLines(e.Lines(), "Error"), 2);
    // A game in the strong style plays on as before.
    e.Send("new\nlevel 40 1 0\ntime 400\ne2e4\n");
    EXPECT_NE(e.WaitFor("move "), "");
    // MultiPV: two thinking lines a depth, different moves. A number is held to
    // 1..64, as the other numbers of the protocol are.
    e.Send("option MultiPV=two\noption MultiPV=2\nnew\nforce\n"
           "setboard r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3\n"
           "post\nsd 4\ngo\n");
    EXPECT_EQ(e.WaitFor("Error"), "Error (bad number): option MultiPV=two");
    ASSERT_NE(e.WaitFor("move "), "");
    std::vector<std::string> depth4;
    for (const std::string& line : e.Lines())
        if (line.rfind("4 ", 0) == 0) depth4.push_back(line);
    ASSERT_EQ(depth4.size(), 2u);
    const auto first_move = [](const std::string& line) {
        std::size_t at = 0;
        for (int field = 0; field < 4; ++field) at = line.find(' ', at) + 1;
        return line.substr(at, 4);
    };
    EXPECT_NE(first_move(depth4[0]), first_move(depth4[1]));
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

} // namespace

namespace {

// The words an interface sends about the game that need no answer.
TEST(XboardSession, BookkeepingIsTakenQuietly) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    e.Send("new\nrandom\nhard\neasy\ncomputer\nname fairymax\nrating 2000 1800\naccepted ping\n"
           "rejected colors\ncores 1\nmemory 8\notim 1000\ndraw\nresult 1-0 {mate}\n"
           "frobnicate\nping 3\n");
    EXPECT_EQ(e.WaitFor("pong"), "pong 3");
    EXPECT_EQ(CountLines(e.Lines(), "Error"), 1);
    EXPECT_EQ(CountLines(e.Lines(), "Error (unknown command): frobnicate"), 1);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

// setboard with the FEN's own fields; a bad one refuses every move until the
// next position.
TEST(XboardSession, SetboardAndUsermove) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    // Castling is granted by the field only: White may castle short, not long.
    e.Send("force\nsetboard r3k2r/8/8/8/8/8/8/R3K2R w K - 0 1\nusermove e1c1\nusermove e1g1\n"
           "ping 1\n");
    EXPECT_EQ(e.WaitFor("pong"), "pong 1");
    EXPECT_EQ(CountLines(e.Lines(), "Illegal move: e1c1"), 1);
    EXPECT_EQ(CountLines(e.Lines(), "Illegal"), 1);
    e.Send("setboard 8/8/8/8/8/8/8/9 w - - 0 1\ne2e4\nusermove a2a3\nping 2\n");
    EXPECT_EQ(e.WaitFor("tellusererror"), "tellusererror Illegal position");
    EXPECT_EQ(e.WaitFor("pong"), "pong 2");
    EXPECT_EQ(CountLines(e.Lines(), "Illegal move: e2e4"), 1);
    EXPECT_EQ(CountLines(e.Lines(), "Illegal move: a2a3"), 1);
    // A mate in two for White: the engine plays it, scored as the protocol asks.
    e.Send("setboard k7/8/8/2K5/8/8/8/7R w - - 0 1\npost\nsd 5\ngo\n");
    const std::string move = e.WaitFor("move ");
    EXPECT_NE(move, "");
    bool mate_score = false;
    for (const std::string& line : e.Lines()) mate_score = mate_score || line.find(" 100002 ") == 1;
    EXPECT_TRUE(mate_score);
    EXPECT_EQ(CountLines(e.Lines(), "6 "), 0); // sd 5 caps the depth
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

// With hard the engine thinks on the opponent's time after the reply it
// expects: that reply (here forced) is answered at once with the move found,
// even when the search had ended by itself. Another reply, a ping or easy puts
// the board back: the real position is answered, and the game goes on legally.
TEST(XboardSession, PonderingOnTheOpponentsTime) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    // A mate in two: after the first move Black's reply is forced. Without
    // thinking lines nothing else carries the moves out while it ponders.
    e.Send("hard\nnew\nnopost\nlevel 40 0:20 0\nforce\nsetboard k7/8/8/2K5/8/8/8/7R w - - 0 1\n"
           "time 2000\notim 2000\ngo\n");
    MirrorStart("k7/8/8/2K5/8/8/8/7R w - - 0 1");
    ASSERT_TRUE(MirrorPlay(MoveOfLine(e.WaitFor("move "))));
    const std::string forced = MirrorAnyMove(0);
    ASSERT_EQ(forced, MirrorAnyMove(1));
    ASSERT_TRUE(MirrorPlay(forced));
    e.Send("time 1990\notim 1990\nusermove " + forced + "\n");
    ASSERT_TRUE(MirrorPlay(MoveOfLine(e.WaitFor("move "))));
    EXPECT_FALSE(MirrorHasMoves());
    EXPECT_NE(e.WaitFor("1-0"), "");

    // easy ends the ponder search; the expected reply right behind it is then the
    // opponent's real move, to be answered, and no ponder hit.
    e.Send("new\nforce\nsetboard k7/8/8/2K5/8/8/8/7R w - - 0 1\ntime 2000\notim 2000\ngo\n");
    MirrorStart("k7/8/8/2K5/8/8/8/7R w - - 0 1");
    ASSERT_TRUE(MirrorPlay(MoveOfLine(e.WaitFor("move "))));
    const std::string forced_again = MirrorAnyMove(0);
    ASSERT_TRUE(MirrorPlay(forced_again));
    e.Send("easy\ntime 1990\notim 1990\nusermove " + forced_again + "\n");
    ASSERT_TRUE(MirrorPlay(MoveOfLine(e.WaitFor("move "))));
    EXPECT_FALSE(MirrorHasMoves());
    EXPECT_NE(e.WaitFor("1-0"), "");

    // A game where the opponent mostly plays other replies than the expected ones.
    MirrorStart("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    e.Send("hard\nnew\nforce\nsetboard r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq "
           "- 2 3\n"
           "time 2000\notim 2000\ngo\n");
    std::string reply = e.WaitFor("move ");
    for (int i = 0; i < 5 && reply != ""; ++i) {
        ASSERT_TRUE(MirrorPlay(MoveOfLine(reply))) << reply;
        if (!MirrorHasMoves()) break;
        const std::string mine = MirrorAnyMove(7 * i + 2);
        ASSERT_TRUE(MirrorPlay(mine));
        if (i == 2) e.Send("ping 5\n");
        if (i == 3) e.Send("easy\n");
        e.Send("time 1900\notim 1900\nusermove " + mine + "\n");
        reply = e.WaitFor("move ");
        if (i == 2) {
            EXPECT_EQ(CountLines(e.Lines(), "pong 5"), 1);
        }
    }
    ASSERT_NE(reply, "");
    EXPECT_EQ(CountLines(e.Lines(), "Error"), 0);
    EXPECT_EQ(CountLines(e.Lines(), "Illegal"), 0);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

// Analysis searches without end and plays nothing; a move restarts it on the new
// position; "." gives a status line; exit leaves it.
TEST(XboardSession, AnalysisFollowsThePosition) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    e.Send("new\nforce\npost\nanalyze\n");
    ASSERT_NE(e.WaitFor("3 "), "");
    e.Send(".\n");
    EXPECT_NE(e.WaitFor("stat01: "), "");
    e.Send("e2e4\n");
    ASSERT_NE(e.WaitFor("3 "), "");
    e.Send("undo\nd2d4\n");
    ASSERT_NE(e.WaitFor("3 "), "");
    e.Send("exit\nping 9\n");
    EXPECT_EQ(e.WaitFor("pong"), "pong 9");
    EXPECT_EQ(CountLines(e.Lines(), "move "), 0);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

} // namespace
