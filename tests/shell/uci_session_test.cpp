// The UCI protocol end to end: build/tenby driven through pipes as a GUI does.
#include <gtest/gtest.h>

#include <string>

#include "tests/shell/session_util.h"
#include "tests/support/session.h"

namespace {

void Handshake(EngineSession& e) {
    e.Send("uci\nisready\n");
    ASSERT_EQ(e.WaitFor("uciok"), "uciok");
    ASSERT_EQ(e.WaitFor("readyok"), "readyok");
}

// The figures of the "???? max_time=" records of the trace, in order.
std::string TracedTimes(const std::string& trace) {
    std::string figures;
    for (std::size_t p = trace.find("max_time="); p != std::string::npos;
         p = trace.find("max_time=", p + 1))
        figures += trace.substr(p + 9, trace.find('\n', p) - p - 9) + " ";
    return figures;
}

TEST(UciSession, IdentificationBlock) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    const auto& lines = e.Lines();
    const std::vector<std::string> block(lines.end() - 8, lines.end() - 1);
    EXPECT_EQ(block[0], std::string("id name ") + TENBY_BINARY + " 1.1");
    EXPECT_EQ(block[1], "id author the Tenby developers");
    EXPECT_EQ(block[2], "option name Hash type spin default 64 min 1 max 256");
    EXPECT_EQ(block[3], "option name OwnBook type check default true");
    EXPECT_EQ(block[4], "option name Threads type spin default 2 min 1 max 2");
    EXPECT_EQ(block[5], "option name Ponder type check default false");
    EXPECT_EQ(block[6], "uciok");
    // A second uci, setoption and stop get no reply.
    e.Send("uci\nsetoption name Hash value 1\nstop\nisready\n");
    EXPECT_EQ(e.WaitFor("readyok"), "readyok");
    EXPECT_EQ(CountLines(e.Lines(), "uciok"), 1);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

TEST(UciSession, GameThroughIncrementalPositionLines) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    e.Send("ucinewgame\nposition startpos\ngo wtime 10000 btime 10000\n");
    MirrorStart();
    std::string moves;
    for (int i = 0; i < 6; ++i) {
        const std::string best = e.WaitFor("bestmove ");
        ASSERT_NE(best, "");
        const std::string engine_move = MoveOfLine(best);
        ASSERT_TRUE(MirrorPlay(engine_move)) << best << " after" << moves;
        moves += " " + engine_move;
        if (!MirrorHasMoves()) break;
        const std::string mine = MirrorAnyMove(5 * i + 2);
        ASSERT_TRUE(MirrorPlay(mine));
        moves += " " + mine;
        if (!MirrorHasMoves()) break;
        e.Send("position startpos moves" + moves + "\ngo wtime 10000 btime 10000 winc 0 binc 0\n");
    }
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

TEST(UciSession, PositionFenAndIllegalLastMove) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    // Black to move mates at once with Qh4.
    e.Send("position fen rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2\n"
           "go btime 3000 wtime 3000\n");
    EXPECT_EQ(e.WaitFor("bestmove"), "bestmove d8h4");
    // An illegal last move is not applied: the engine still plays from the start.
    e.Send("ucinewgame\nposition startpos moves e2e5\ngo wtime 2000 btime 2000\n");
    const std::string best = e.WaitFor("bestmove");
    MirrorStart();
    EXPECT_TRUE(MirrorPlay(MoveOfLine(best))) << best;
    // A line that ends in a blank applies nothing, and go without clock times
    // gives no move.
    e.Send("position startpos moves " + MoveOfLine(best) +
           " e7e5 \ngo depth 3\ngo infinite\n"
           "go movetime 100\nisready\n");
    EXPECT_EQ(e.WaitFor("readyok"), "readyok");
    EXPECT_EQ(CountLines(e.Lines(), "bestmove"), 2);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

TEST(UciSession, ThreeHundredPlyMoveList) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    // 296 plies of knights going out and back, then a line to a mate in one.
    std::string moves;
    for (int i = 0; i < 74; ++i) moves += " g1f3 g8f6 f3g1 f6g8";
    moves += " e2e4 e7e5 f1c4 b8c6 d1h5 g8f6";
    std::string input = "ucinewgame\n";
    std::string line = "position startpos moves";
    std::size_t p = 0;
    while (p < moves.size()) {
        const std::size_t next = moves.find(' ', p + 1);
        line += moves.substr(p, next - p);
        input += line + "\n";
        p = next == std::string::npos ? moves.size() : next;
    }
    ASSERT_GT(line.size(), 1500u);
    e.Send(input + "go wtime 3000 btime 3000\n");
    EXPECT_EQ(e.WaitFor("bestmove", 60000), "bestmove h5f7");
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

TEST(UciSession, GameBeyondTheStacksKeepsItsBoard) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    // 720 plies of knight moves: the moves past what the stacks hold are ignored.
    std::string input = "ucinewgame\n";
    std::string line = "position startpos moves";
    const char* const cycle[] = {" g1f3", " g8f6", " f3g1", " f6g8"};
    for (int i = 0; i < 720; ++i) {
        line += cycle[i % 4];
        input += line + "\n";
    }
    e.Send(input + "go wtime 2000 btime 2000\n");
    const std::string best = e.WaitFor("bestmove", 60000);
    // The board stopped after the moves the stacks hold.
    MirrorStart();
    for (int i = 0; i < MAX_GAME_MOVES; ++i) ASSERT_TRUE(MirrorPlay(cycle[i % 4] + 1));
    EXPECT_TRUE(MirrorPlay(MoveOfLine(best))) << best;
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

TEST(UciSession, TimeAllotmentsAreTraced) {
    ScratchDir dir("ISTRACED=1\n");
    EngineSession e(dir.path());
    Handshake(e);
    // The built-in book line answers at once: e2e4, then g1f3.
    e.Send("ucinewgame\nposition startpos\ngo wtime 60000 btime 60000\n");
    EXPECT_EQ(e.WaitFor("bestmove"), "bestmove e2e4");
    e.Send("position startpos moves e2e4 e7e5\ngo wtime 60000 btime 60000\n");
    EXPECT_EQ(e.WaitFor("bestmove"), "bestmove g1f3");
    // The clock times stand wherever the line puts them; here Black's is 3900.
    e.Send("ucinewgame\nposition startpos moves e2e4\ngo wtime 1000 winc 0 btime 3900 binc 0\n");
    EXPECT_EQ(e.WaitFor("bestmove"), "bestmove e7e5");
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
    const std::string trace = dir.Read("trace.txt");
    EXPECT_EQ(TracedTimes(trace), "1450 1488 47 ");
    EXPECT_NE(trace.find("===> bestmove e2e4\n"), std::string::npos);
    EXPECT_NE(trace.find("--------------- new game (UCI)--------------"), std::string::npos);
}

TEST(UciSession, GarbageNeitherCrashesNorHangs) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    std::string junk = std::string(100000, 'p') + "\n";
    const char binary[] = "\x01\xff\x00position\x7f\n";
    junk += std::string(binary, sizeof binary - 1);
    junk += "position startpos moves " + std::string(70000, 'e') + "\n";
    junk += "position startpos moves e2e4" + std::string(500, 'q') + "\n";
    // e2e4 was applied (letters after the fourth are ignored): Black, to move, has
    // next to no time, and White's clock is beyond an int.
    junk += "position\ngo\ngo wtime\ngo wtime 99999999999999 winc 1 btime -99999999999999\n";
    e.Send(junk + "isready\n");
    const std::string best = e.WaitFor("bestmove");
    MirrorStart();
    EXPECT_TRUE(MirrorPlay("e2e4"));
    EXPECT_TRUE(MirrorPlay(MoveOfLine(best))) << best;
    EXPECT_EQ(e.WaitFor("readyok"), "readyok");
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(60000), 0);
}

} // namespace
