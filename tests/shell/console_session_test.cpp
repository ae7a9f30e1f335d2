// Console play end to end: build/tenby driven through a pipe as a person types.
#include <gtest/gtest.h>

#include <string>

#include "tests/shell/session_util.h"
#include "tests/support/engine.h"

namespace {

struct Outcome {
    int code;
    std::string out, err;
};

// Feeds the whole input to the engine in dir, with optional arguments.
Outcome Play(const ScratchDir& dir, const std::string& input, const std::string& args = "") {
    dir.Write("input.txt", input);
    Outcome r;
    r.code =
        RunCommand("cd " + dir.path() + " && timeout 120 " TENBY_BINARY " " + args + " < input.txt",
                   &r.out, &r.err);
    return r;
}

// The FEN positions shown before each question, in order.
std::vector<std::string> Positions(const std::string& out) {
    std::vector<std::string> fens;
    const std::string tag = "FEN position: ";
    for (std::size_t p = out.find(tag); p != std::string::npos; p = out.find(tag, p + 1))
        fens.push_back(out.substr(p + tag.size(), out.find('\n', p) - p - tag.size()));
    return fens;
}

std::string Placement(const std::string& fen) {
    return fen.substr(0, fen.find(' '));
}

TEST(ConsoleSession, TwoPlayersWithRetractAndPromotions) {
    ScratchDir dir;
    dir.Write("start.fen", "4k3/P7/8/8/8/8/7p/4K3 w - - 0 1\n");
    // a7a8n; h2h1 promoted by number to a queen; retract both; a7a8 promoted by
    // number to a bishop, with an answer that is no number first; an illegal move
    // and noise; h2h1 promoted by letter to a rook; then quit.
    const Outcome r = Play(dir,
                           "play\n3\na7a8n\nh2h1\n4\nretract\na7a8\nfive\n2\n"
                           "h2h3\nnonsense\nh2h1r\ne1f2\nq\n",
                           "-pstart.fen");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("\n\nThank you for playing!\n\n"), std::string::npos);
    const std::vector<std::string> fens = Positions(r.out);
    const std::vector<std::string> expected = {
        "4k3/P7/8/8/8/8/7p/4K3", // White to move
        "N3k3/8/8/8/8/8/7p/4K3", // after a7a8n
        "N3k3/8/8/8/8/8/8/4K2q", // after h2h1 = queen: White in check
        "4k3/P7/8/8/8/8/7p/4K3", // retracted: the next answer is asked for
        "B3k3/8/8/8/8/8/7p/4K3", // after a7a8 = bishop
        "B3k3/8/8/8/8/8/7p/4K3", // h2h3 is illegal: asked again
        "B3k3/8/8/8/8/8/8/4K2r", // after h2h1r
        "B3k3/8/8/8/8/8/5K2/7r", // after e1f2
    };
    ASSERT_EQ(fens.size(), expected.size()) << r.out;
    for (std::size_t i = 0; i < fens.size(); ++i)
        EXPECT_EQ(Placement(fens[i]), expected[i]) << "question " << i;
}

TEST(ConsoleSession, RetractNeedsTwoHalfMoves) {
    ScratchDir dir;
    const Outcome r = Play(dir, "play\n3\nr\ne2e4\nr\ne7e5\nr\nd2d4\nbye\n");
    const std::vector<std::string> fens = Positions(r.out);
    const char* const start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
    const char* const e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR";
    const std::vector<std::string> expected = {
        start,
        start, // no half-move to take back
        e4,
        e4, // only one
        "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR",
        start, // two taken back: d2d4 is read for White
        "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR",
    };
    ASSERT_EQ(fens.size(), expected.size()) << r.out;
    for (std::size_t i = 0; i < fens.size(); ++i) EXPECT_EQ(Placement(fens[i]), expected[i]) << i;
    EXPECT_NE(r.err.find("Nothing to take back."), std::string::npos);
}

TEST(ConsoleSession, GameEnds) {
    struct Case {
        const char* input;
        const char* message;
        int code = 1; // game ends and quitting end the program as a fatal message does
    };
    const Case cases[] = {
        {"play\n3\nf2f3\ne7e5\ng2g4\nd8h4\n", "Black Checkmates !!  GAME OVER (0-1)"},
        {"play\n3\ne2e4\nf7f6\nd2d4\ng7g5\nd1h5\n", "White Checkmates !!  GAME OVER (1-0)"},
        // The knight's third return to f3 is the position's fourth time on the board.
        {"play\n3\ng1f3\ng8f6\nf3g1\nf6g8\ng1f3\ng8f6\nf3g1\nf6g8\ng1f3\ng8f6\nf3g1\nf6g8\n"
         "g1f3\n",
         "1/2-1/2 {Draw by repetition}\n"},
        // The engine plays Black: its first reply comes from the built-in line.
        {"play\n2\n1\ne2e4\nresign\n", "Thank you for playing!"},
        // End of input at a question ends the game as quitting does, but with
        // success: the input asked for no more.
        {"play\n3\ngo\n", "Thank you for playing!", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        ScratchDir dir;
        const Outcome r = Play(dir, c.input);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(std::string("\n\n") + c.message + "\n\n"), std::string::npos)
            << r.err.substr(r.err.size() > 300 ? r.err.size() - 300 : 0);
    }
}

TEST(ConsoleSession, EngineMovesAndGoHandsOverASide) {
    ScratchDir dir("BOOK=none.bin\n"); // no book file: the built-in line
    // The engine plays Black at 1 s a move and replies from the built-in line;
    // go hands White to the engine and Black to the user, whose input then ends.
    const Outcome r = Play(dir, "play\n2\n1\ne2e4\ngo\n");
    EXPECT_NE(r.out.find("Computer decided to play : e7e5"), std::string::npos) << r.out;
    // go: the engine now plays White as well, from the built-in line.
    EXPECT_NE(r.out.find("Computer decided to play: g1f3"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("Thank you for playing!"), std::string::npos);
}

TEST(ConsoleSession, GoWithoutEngineSideAsksTheTime) {
    ScratchDir dir("BOOK=none.bin\n"); // no book file: the built-in line
    const Outcome r = Play(dir, "play\n3\ngo\nsoon\n0\n");
    EXPECT_NE(r.err.find("Give Computer Time (seconds per move) : "), std::string::npos);
    EXPECT_NE(r.out.find("Computer decided to play: e2e4"), std::string::npos) << r.out;
}

} // namespace
