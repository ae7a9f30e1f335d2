// The UCI protocol end to end: build/tenby driven through pipes as a GUI does.
#include <gtest/gtest.h>

#include <string>

#include "search/tables_memory.h"
#include "search/threads.h"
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
    const std::vector<std::string> block(lines.end() - 19, lines.end() - 1);
    // The engine's name, not the path it was started by; the Hash option as the
    // tables take it, in MiB, with room for big machines.
    EXPECT_EQ(block[0], "id name Tenby 1.1");
    EXPECT_EQ(block[1], "id author the Tenby developers");
    EXPECT_EQ(block[2], "option name Hash type spin default " + std::to_string(STARTUP_TABLES_MB) +
                            " min 1 max 65536");
    EXPECT_EQ(block[3], "option name OwnBook type check default true");
    // No polyglot book unless config.ini names one.
    EXPECT_EQ(block[4], "option name BookFile type string default <empty>");
    EXPECT_EQ(block[5], "option name BookBest type check default false");
    // As many threads as the machine has cores (two at least).
    EXPECT_EQ(block[6], "option name Threads type spin default 2 min 1 max " +
                            std::to_string(MachineThreads()));
    EXPECT_EQ(block[7], "option name Ponder type check default false");
    EXPECT_EQ(block[8], "option name Clear Hash type button");
    EXPECT_EQ(block[9], "option name Move Overhead type spin default 50 min 0 max 5000");
    EXPECT_EQ(block[10], "option name Style type combo default Classic var Classic var Strong");
    EXPECT_EQ(block[11], "option name UCI_AnalyseMode type check default false");
    EXPECT_EQ(block[12], "option name MultiPV type spin default 1 min 1 max 64");
    EXPECT_EQ(block[13], "option name UCI_LimitStrength type check default false");
    EXPECT_EQ(block[14], "option name UCI_Elo type spin default 1500 min 800 max 2400");
    // No endgame tables unless config.ini names them; the cache in MiB.
    EXPECT_EQ(block[15], "option name GaviotaTbPath type string default <empty>");
    EXPECT_EQ(block[16], "option name GaviotaTbCache type spin default 32 min 1 max 4096");
    EXPECT_EQ(block[17], "uciok");
    // A second uci, good options and stop get no reply; options are matched
    // without regard to case; an unknown option or a bad value is reported.
    e.Send("uci\nsetoption name Hash value 1\nsetoption name ownbook value false\n"
           "setoption name Clear Hash\nsetoption name move overhead value 100\n"
           "setoption name Threads value 1\nsetoption name Ponder value true\n"
           "setoption name Style value strong\nsetoption name UCI_AnalyseMode value true\n"
           "stop\nisready\n");
    EXPECT_EQ(e.WaitFor("readyok"), "readyok");
    EXPECT_EQ(CountLines(e.Lines(), "uciok"), 1);
    EXPECT_EQ(CountLines(e.Lines(), "info string"), 0);
    // The value is kept exactly as sent after "value"; a number outside the
    // declared range is refused with the range.
    e.Send("setoption name Colour value blue\nsetoption name Hash value lots  of\t MiB\n"
           "setoption name Move Overhead value 5001\nsetoption name Style value Fast\nisready\n");
    EXPECT_EQ(e.WaitFor("info string"), "info string unknown option: colour");
    EXPECT_EQ(e.WaitFor("info string"), "info string bad value for hash: lots  of\t MiB");
    EXPECT_EQ(e.WaitFor("info string"),
              "info string move overhead must lie within 0..5000: 5001 is not used");
    EXPECT_EQ(e.WaitFor("info string"), "info string bad value for style: Fast");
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

TEST(UciSession, PositionLinesNameTheWholeGame) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    // Black to move mates at once with Qh4: a FEN with its fields.
    e.Send("position fen rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2\n"
           "go btime 3000 wtime 3000\n");
    EXPECT_EQ(e.WaitFor("bestmove"), "bestmove d8h4");
    // The same mate reached by a FEN and moves, and by the start and moves, each
    // line standing for the whole game; a second go on it gives the same answer.
    const char* lines[] = {("position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 "
                            "moves f2f3 e7e5 g2g4"),
                           "position startpos moves f2f3 e7e5 g2g4",
                           "position startpos moves f2f3 e7e5 g2g4 "};
    for (const char* line : lines) {
        e.Send(std::string(line) + "\ngo depth 3\n");
        EXPECT_EQ(e.WaitFor("bestmove"), "bestmove d8h4") << line;
    }
    e.Send("go depth 3\n");
    EXPECT_EQ(e.WaitFor("bestmove"), "bestmove d8h4");
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

// A bad position is reported, never ends the engine, and leaves no position: a go
// is answered with the null move until a good position line comes.
TEST(UciSession, BadPositionsAreReportedAndSurvived) {
    struct Case {
        const char* line;
        const char* answer; // the bestmove that follows
    };
    const Case cases[] = {
        {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/8 w - - 0 1", "bestmove 0000"},
        {"position fen rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "bestmove 0000"},
        {"position fen startpos", "bestmove 0000"},
        {"position fen", "bestmove 0000"},
        {"position garbage", "bestmove 0000"},
        // White to move could take the king.
        {"position fen 8/8/8/8/8/8/8/Kk6 w - - 0 1 moves a1a2", "bestmove 0000"},
        // An illegal move: the game stops at the last legal one, White to move.
        {"position startpos moves e2e4 e7e5 e1e3 g8f6", ""},
    };
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    for (const Case& c : cases) {
        e.Send(std::string(c.line) + "\ngo depth 2\n");
        const std::string info = e.WaitFor("info string");
        EXPECT_NE(info, "") << c.line;
        const std::string best = e.WaitFor("bestmove");
        if (*c.answer) {
            EXPECT_EQ(best, c.answer) << c.line;
        } else {
            MirrorStart();
            ASSERT_TRUE(MirrorPlay("e2e4") && MirrorPlay("e7e5"));
            EXPECT_TRUE(MirrorPlay(MoveOfLine(best))) << best;
        }
        e.Send("isready\n");
        EXPECT_EQ(e.WaitFor("readyok"), "readyok") << c.line;
    }
    e.Send("position startpos moves e2e4\ngo depth 2\n");
    const std::string best = e.WaitFor("bestmove");
    MirrorStart();
    ASSERT_TRUE(MirrorPlay("e2e4"));
    EXPECT_TRUE(MirrorPlay(MoveOfLine(best))) << best;
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

// Every limit of go, each answered by exactly one bestmove.
TEST(UciSession, EveryGoLimitIsAnsweredOnce) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    const std::string middle = "position startpos moves h2h3 h7h6 a2a3 a7a6\n";
    // Depth: reports up to it and no further.
    e.Send(middle + "go depth 4\n");
    const std::string best = e.WaitFor("bestmove");
    EXPECT_NE(best.find(" ponder "), std::string::npos) << best;
    EXPECT_GT(CountLines(e.Lines(), "info depth 4 "), 0);
    EXPECT_EQ(CountLines(e.Lines(), "info depth 5 "), 0);
    // Nodes, movetime and mate end by themselves, found or not.
    for (const char* go : {"go nodes 5000\n", "go movetime 200\n", "go mate 2\n"}) {
        e.Send(middle + go);
        EXPECT_NE(e.WaitFor("bestmove", 20000), "") << go;
    }
    // Infinite, ponder and a bare go wait for stop or ponderhit, however short the
    // clock; after the ponderhit the clock of three seconds runs.
    for (const char* go : {"go infinite\n", "go ponder wtime 3000 btime 3000\n", "go\n"}) {
        e.Send(middle + go);
        ASSERT_NE(e.WaitFor("info depth 3"), "") << go;
        e.Send("isready\n");
        ASSERT_NE(e.WaitFor("readyok"), "");
        e.Send(std::string(go).find("ponder") != std::string::npos ? "ponderhit\n" : "stop\n");
        EXPECT_NE(e.WaitFor("bestmove", 20000), "") << go;
    }
    // Searchmoves: only the moves named.
    e.Send(middle + "go depth 3 searchmoves b2b3 g2g4\n");
    const std::string restricted = MoveOfLine(e.WaitFor("bestmove"));
    EXPECT_TRUE(restricted == "b2b3" || restricted == "g2g4") << restricted;
    // Mated and stalemated: the null move.
    e.Send("position startpos moves f2f3 e7e5 g2g4 d8h4\ngo wtime 1000 btime 1000\n");
    EXPECT_EQ(e.WaitFor("bestmove"), "bestmove 0000");
    e.Send("position fen k7/8/1Q6/8/8/8/8/7K b - - 0 1\ngo depth 3\n");
    EXPECT_EQ(e.WaitFor("bestmove"), "bestmove 0000");
    e.Send("isready\n");
    ASSERT_NE(e.WaitFor("readyok"), "");
    // One bestmove per go: 1 + 3 + 3 + 1 + 2.
    EXPECT_EQ(CountLines(e.Lines(), "bestmove"), 10);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

TEST(UciSession, MatesAsMovesAndPlainPrincipalVariations) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    // White mates in two; so does White after either pawn move of Black here.
    e.Send("position fen k7/8/8/2K5/8/8/8/7R w - - 0 1\ngo depth 5\n");
    ASSERT_NE(e.WaitFor("bestmove"), "");
    EXPECT_NE(e.Lines()[e.Lines().size() - 2].find(" score mate 2 "), std::string::npos);
    e.Send("position fen k7/p1K5/8/8/8/8/8/7R b - - 0 1\ngo depth 4\n");
    ASSERT_NE(e.WaitFor("bestmove"), "");
    EXPECT_NE(e.Lines()[e.Lines().size() - 2].find(" score mate -2 "), std::string::npos);
    for (const std::string& line : e.Lines()) EXPECT_EQ(line.find('!'), std::string::npos) << line;
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

// The node count of the last report of a depth-6 search of a middle-game position.
std::string NodesOfASearch(EngineSession& e) {
    e.Send("position fen r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3\n"
           "go depth 6\n");
    const std::string best = e.WaitFor("bestmove");
    const std::string& last = e.Lines()[e.Lines().size() - 2];
    const std::size_t at = last.find(" nodes ");
    return at == std::string::npos ? "" : last.substr(at, last.find(" nps ") - at);
}

// Each iteration says how full the tables are, in thousandths; in tables of 1 MiB
// a search of some depth fills a share of them.
TEST(UciSession, IterationsShowHowFullTheTablesAre) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    e.Send("setoption name Hash value 1\nucinewgame\nposition startpos moves e2e4 e7e5\n"
           "go depth 7\n");
    ASSERT_NE(e.WaitFor("bestmove"), "");
    int last = -1;
    for (const std::string& line : e.Lines()) {
        if (line.rfind("info depth", 0) != 0 || line.find(" currmove ") != std::string::npos)
            continue;
        const std::size_t at = line.find(" hashfull ");
        ASSERT_NE(at, std::string::npos) << line;
        last = std::stoi(line.substr(at + 10));
        EXPECT_GE(last, 0) << line;
        EXPECT_LE(last, 1000) << line;
        EXPECT_LT(at, line.find(" pv ")) << line;
    }
    EXPECT_GT(last, 0);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

// MultiPV: a value outside 1..64 is refused; each iteration's lines carry their
// rank, best first, and bestmove is the first line's move. The move in hand is
// shown on lines of its own, at most once a second after the first second.
TEST(UciSession, MultiPvLinesAndTheMoveInHand) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    e.Send("setoption name MultiPV value 0\nsetoption name MultiPV value 65\n"
           "setoption name multipv value two\nisready\n");
    EXPECT_EQ(e.WaitFor("info string"), "info string multipv must lie within 1..64: 0 is not used");
    EXPECT_EQ(e.WaitFor("info string"),
              "info string multipv must lie within 1..64: 65 is not used");
    EXPECT_EQ(e.WaitFor("info string"), "info string bad value for multipv: two");
    e.Send("setoption name MultiPV value 3\nposition startpos moves e2e4\ngo depth 5\n");
    const std::string best = e.WaitFor("bestmove");
    const std::vector<std::string>& lines = e.Lines();
    ASSERT_GE(lines.size(), 4u);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(lines[lines.size() - 5 + k].rfind("info depth 5 multipv " + std::to_string(k), 0),
                  0u)
            << lines[lines.size() - 5 + k];
    const std::string& first = lines[lines.size() - 4];
    EXPECT_EQ(first.substr(first.find(" pv ") + 4, 4), MoveOfLine(best));

    const std::size_t second_search = lines.size();
    // Away from the start position: the book would answer at once.
    e.Send("setoption name MultiPV value 1\nposition fen "
           "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3\ngo movetime 2500\n");
    ASSERT_NE(e.WaitFor("bestmove", 60000), "");
    int in_hand = 0;
    for (std::size_t i = second_search; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].find(" multipv "), std::string::npos) << lines[i];
        if (lines[i].find(" currmove ") == std::string::npos) continue;
        ++in_hand;
        EXPECT_EQ(lines[i].find(" pv "), std::string::npos) << lines[i];
    }
    EXPECT_LE(in_hand, 3);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

// One thread: only then does a search repeat its node count. A level by rating
// is in force only with UCI_LimitStrength.
TEST(UciSession, NewGameSearchesAsAFreshEngine) {
    ScratchDir dir;
    EngineSession fresh(dir.path());
    Handshake(fresh);
    fresh.Send("setoption name Threads value 1\n");
    const std::string first = NodesOfASearch(fresh);
    ASSERT_NE(first, "");
    fresh.Send("quit\n");
    EXPECT_EQ(fresh.Finish(), 0);

    EngineSession used(dir.path());
    Handshake(used);
    used.Send("setoption name Threads value 1\n");
    // The same search again finds its own entries in the tables.
    ASSERT_EQ(NodesOfASearch(used), first);
    EXPECT_NE(NodesOfASearch(used), first);
    used.Send("ucinewgame\n");
    EXPECT_EQ(NodesOfASearch(used), first);
    // A rating alone changes nothing: the level needs UCI_LimitStrength.
    used.Send("setoption name UCI_Elo value 800\nucinewgame\n");
    EXPECT_EQ(NodesOfASearch(used), first);
    used.Send("setoption name UCI_LimitStrength value true\nucinewgame\n");
    EXPECT_NE(NodesOfASearch(used), first);
    EXPECT_NE(used.Lines()[used.Lines().size() - 2].find(" multipv "), std::string::npos);
    used.Send("setoption name UCI_LimitStrength value false\nucinewgame\n");
    EXPECT_EQ(NodesOfASearch(used), first);
    used.Send("quit\n");
    EXPECT_EQ(used.Finish(), 0);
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

TEST(UciSession, PositionLineOfAnyLengthIsFollowedToItsEnd) {
    ScratchDir dir;
    EngineSession e(dir.path());
    Handshake(e);
    // 1,200 plies of knight moves, then a check that leaves one answer: the whole
    // line is the game, whatever the stacks hold at once.
    std::string line = "position startpos moves";
    const char* const cycle[] = {" g1f3", " g8f6", " f3g1", " f6g8"};
    for (int i = 0; i < 1200; ++i) line += cycle[i % 4];
    e.Send("ucinewgame\n" + line + " e2e4 f7f6 d1h5\ngo wtime 2000 btime 2000\n");
    EXPECT_EQ(MoveOfLine(e.WaitFor("bestmove", 60000)), "g7g6");
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
    EXPECT_EQ(CountLines(e.Lines(), "info string"), 0);
}

TEST(UciSession, TimeAllotmentsAreTraced) {
    ScratchDir dir("ISTRACED=1\nBOOK=none.bin\n");
    EngineSession e(dir.path());
    Handshake(e);
    // With no book file, the built-in book line answers at once: e2e4, then g1f3.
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
    junk += "position startpos moves e2e4 e7e5" + std::string(500, 'q') + "\n";
    // e2e4 was applied, and the move with letters after its fifth was refused:
    // Black, to move, has next to no time, and White's clock is beyond an int.
    junk += "position startpos moves e2e4\ngo wtime\nstop\n";
    junk += "go wtime 99999999999999 winc 1 btime -99999999999999\n";
    e.Send(junk);
    for (int i = 0; i < 2; ++i) {
        const std::string best = e.WaitFor("bestmove");
        MirrorStart();
        EXPECT_TRUE(MirrorPlay("e2e4"));
        EXPECT_TRUE(MirrorPlay(MoveOfLine(best))) << best;
    }
    e.Send("isready\n");
    EXPECT_EQ(e.WaitFor("readyok"), "readyok");
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(60000), 0);
}

} // namespace
