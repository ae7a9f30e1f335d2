// The opening books end to end, through the front ends: a book move comes at
// once without a search report, a search reports its iterations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/shell/session_util.h"
#include "tests/support/engine.h"
#include "tests/support/polyglot_file.h"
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

// GNU Chess's polyglot book, as Debian installs it (gnuchess-book).
const std::string GNU_CHESS_BOOK = "/usr/share/games/gnuchess/book.bin";

TEST(BookSession, UciPlaysFromAPolyglotBookByTheKeyOfThePosition) {
    if (!std::filesystem::exists(GNU_CHESS_BOOK))
        GTEST_SKIP() << GNU_CHESS_BOOK << " is absent (Debian: gnuchess-book)";
    ScratchDir dir;
    EngineSession e(dir.path());
    e.Send("uci\nsetoption name BookFile value " + GNU_CHESS_BOOK + "\n");
    EXPECT_EQ(e.WaitFor("info string"),
              "info string BookFile " + GNU_CHESS_BOOK + ": 180358 entries");
    // Drawn by weight among the book's thirteen first moves.
    const std::set<std::string> first = {"e2e4", "d2d4", "g1f3", "c2c4", "g2g3", "b2b3", "f2f4",
                                         "b1c3", "b2b4", "e2e3", "d2d3", "g2g4", "a2a3"};
    for (int i = 0; i < 3; ++i) {
        const Reply r = Ask(e, "ucinewgame\nposition startpos");
        EXPECT_EQ(first.count(r.move), 1u) << r.move;
        EXPECT_EQ(r.reports, 0);
    }
    // The heaviest moves of the main lines: from the start, after a set-up, at
    // the castling of the Ruy Lopez (the book's e1h1), and in one position
    // reached by two orders of moves.
    e.Send("setoption name BookBest value true\n");
    const std::pair<const char*, const char*> lines[] = {
        {"position startpos", "e2e4"},
        {"position startpos moves e2e4", "c7c5"},
        {"position fen rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "c7c5"},
        {"position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6", "e1g1"},
        {"position startpos moves d2d4 d7d5 g1f3", "g8f6"},
        {"position startpos moves g1f3 d7d5 d2d4", "g8f6"},
    };
    for (const auto& [position, move] : lines) {
        const Reply r = Ask(e, position);
        EXPECT_EQ(r.move, move) << position;
        EXPECT_EQ(r.reports, 0) << position;
    }
    // OwnBook off: no book at all, a search.
    e.Send("setoption name OwnBook value false\n");
    EXPECT_GT(Ask(e, "position startpos").reports, 0);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

// A book written for the test: from the start a move the text books never
// play, and White's en-passant capture after e2e4 d7d5 e4e5 f7f5, asked for
// after a set-up.
std::string SmallBook() {
    return PolyglotBytes({{POLYGLOT_START_KEY, "b1a3", 1}, {POLYGLOT_EN_PASSANT_KEY, "e5f6", 1}});
}

TEST(BookSession, BadBookFilesAreToldAndTheTextBookAnswers) {
    ScratchDir dir("BOOK=none.bin\n"); // no text book file: the built-in line
    dir.Write("unsorted.bin", PolyglotBytes({{2, "e2e4", 1}, {1, "d2d4", 1}}, false));
    dir.Write("small.bin", SmallBook());
    EngineSession e(dir.path());
    e.Send("uci\nsetoption name BookFile value small.bin\n");
    EXPECT_EQ(e.WaitFor("info string"), "info string BookFile small.bin: 2 entries");
    EXPECT_EQ(Ask(e, "position startpos").move, "b1a3");
    // A bad file leaves no polyglot book: the built-in line answers again.
    e.Send(
        "setoption name BookFile value missing.bin\nsetoption name BookFile value unsorted.bin\n");
    EXPECT_EQ(e.WaitFor("info string"),
              "info string BookFile missing.bin: no such file; no polyglot book");
    EXPECT_EQ(e.WaitFor("info string"), "info string BookFile unsorted.bin: its entries are not "
                                        "sorted by key (the entry at byte 16): "
                                        "not a book, or a damaged one; no polyglot book");
    EXPECT_EQ(Ask(e, "position startpos").move, "e2e4");
    // An empty value turns the polyglot book off as well.
    e.Send("setoption name BookFile value small.bin\nsetoption name BookFile value <empty>\n");
    EXPECT_EQ(Ask(e, "position startpos").move, "e2e4");
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
    // config.ini's book, a .bin name, was looked for as a polyglot book first.
    EXPECT_NE(dir.Read("err").find("none.bin: no such file; no polyglot book.\n"),
              std::string::npos);
}

// A text book named .bin, as books were named before, is refused as a polyglot
// book and read as the text book it is.
TEST(BookSession, ConfigBinThatIsNoPolyglotBookIsReadAsText) {
    ScratchDir dir("BOOK=lines.bin\nISCRYPTED=0\n");
    dir.Write("lines.bin", "g1f3 d7d5\n");
    EngineSession e(dir.path());
    e.Send("uci\n");
    EXPECT_EQ(Ask(e, "position startpos").move, "g1f3");
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
    EXPECT_NE(dir.Read("err").find("lines.bin: its size, 10 bytes, is not a multiple of 16: not a "
                                   "book, or a cut one; no polyglot book, read as a text book.\n"),
              std::string::npos)
        << dir.Read("err");
}

TEST(BookSession, ConfigNamesAPolyglotBookForEveryFrontEnd) {
    ScratchDir dir("BOOK=small.bin\n");
    dir.Write("small.bin", SmallBook());
    {
        EngineSession e(dir.path());
        e.Send("uci\n");
        EXPECT_EQ(e.WaitFor("option name BookFile"),
                  "option name BookFile type string default small.bin");
        EXPECT_EQ(Ask(e, "position startpos").move, "b1a3");
        EXPECT_EQ(Ask(e, std::string("position fen ") + POLYGLOT_EN_PASSANT_FEN).move, "e5f6");
        e.Send("quit\n");
        EXPECT_EQ(e.Finish(), 0);
    }
    {
        EngineSession e(dir.path());
        e.Send("xboard\nprotover 2\n");
        EXPECT_EQ(e.WaitFor("feature option=\"BookFile"),
                  "feature option=\"BookFile -file small.bin\"");
        e.Send("new\ngo\n");
        EXPECT_EQ(e.WaitFor("move "), "move b1a3");
        // Set by the option command, and refused with a word to the user.
        dir.Write("other.bin", PolyglotBytes({{POLYGLOT_START_KEY, "h2h3", 1}}));
        e.Send("new\noption BookFile=other.bin\ngo\n");
        EXPECT_EQ(e.WaitFor("move "), "move h2h3");
        e.Send("option BookFile=missing.bin\noption BookBest=yes\n");
        EXPECT_EQ(e.WaitFor("telluser"),
                  "telluser BookFile missing.bin: no such file; no polyglot book");
        EXPECT_EQ(e.WaitFor("Error"), "Error (bad number): option BookBest=yes");
        e.Send("quit\n");
        EXPECT_EQ(e.Finish(), 0);
    }
    // The console: the engine plays White from the book.
    dir.Write("input.txt", "play\n1\n1\n");
    std::string out;
    RunCommand("cd " + dir.path() + " && timeout 120 " TENBY_BINARY " < input.txt", &out, nullptr);
    EXPECT_NE(out.find("Computer decided to play: b1a3"), std::string::npos) << out;
}

} // namespace
