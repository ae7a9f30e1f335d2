// Positions with as many moves as the set-up rules allow (nine queens and every
// other piece of a side on the board), played through each front end: the move
// list holds every move, and the engine answers with a legal move.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include "movegen/movegen.h"
#include "position/position.h"
#include "shell/gamemoves.h"
#include "tests/shell/session_util.h"
#include "tests/support/engine.h"
#include "tests/support/session.h"
#include "textio/notation.h"

namespace {

struct Crowded {
    const char* fen;
    int legal; // legal moves of the side to move, as counted by another engine
};

const Crowded Positions[] = {
    // The most legal moves known, and its mirror image with Black to move.
    {"R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", 218},
    {"Kbnn1kb1/PP1q4/q4q2/2q4q/4q3/1q4q1/3q4/r6r b - - 0 1", 218},
    // Nine queens, two rooks, two bishops and two knights against a hidden king.
    {"R4Rrk/2Q3pp/4Q2N/1Q4QN/3Q4/Q4Q2/2Q4Q/1K2BB2 w - - 0 1", 213},
    // Both sides complete with nine queens each, White in check.
    {"kqQ2N1n/Br2nqb1/q3rQ1b/1Q2qQ1B/R1K1Q3/Q7/q1NQ2Q1/Qqq1qR1q w - - 0 1", 4},
};

// Half a second of thinking under either protocol.
constexpr const char* UCI_GO = "go wtime 20000 btime 20000\n";
constexpr const char* XBOARD_LEVEL = "level 120 1 0\n";

bool WhiteToMove(const std::string& fen) {
    return fen.find(" w ") != std::string::npos;
}

// The XBoard edit-mode lines that set up the placement of a FEN text.
std::string EditLines(const std::string& fen) {
    std::string white, black;
    int rank = 8, file = 0;
    for (char c : fen.substr(0, fen.find(' '))) {
        if (c == '/') {
            --rank;
            file = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            file += c - '0';
        } else {
            const std::string square{static_cast<char>('a' + file), static_cast<char>('0' + rank)};
            std::string& lines = std::isupper(static_cast<unsigned char>(c)) ? white : black;
            lines += static_cast<char>(std::toupper(static_cast<unsigned char>(c))) + square + "\n";
            ++file;
        }
    }
    return "edit\n#\n" + white + "c\n" + black + ".\n";
}

// Whether text is a legal move in the position of the FEN text.
bool LegalIn(const std::string& fen, const std::string& text) {
    SetupFen(fen);
    MOVE m{};
    return ParsePlayerMove(text.c_str(), &m, 0) && IsLegalGameMove(m);
}

class CrowdedPosition : public ::testing::TestWithParam<Crowded> {};

TEST_P(CrowdedPosition, TheListHoldsEveryMove) {
    SetupFen(GetParam().fen);
    MOVE list[MOVE_LIST_SIZE];
    int legal = 0;
    LegalMoveList(side, list, &legal);
    EXPECT_EQ(legal, GetParam().legal);
}

TEST_P(CrowdedPosition, UciAnswersWithALegalMove) {
    ScratchDir dir;
    EngineSession e(dir.path());
    e.Send("uci\nposition fen " + std::string(GetParam().fen) + "\n" + UCI_GO);
    const std::string best = MoveOfLine(e.WaitFor("bestmove"));
    EXPECT_TRUE(LegalIn(GetParam().fen, best)) << best;
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

TEST_P(CrowdedPosition, XboardAnswersWithALegalMoveAfterEditMode) {
    const std::string fen = GetParam().fen;
    ScratchDir dir;
    EngineSession e(dir.path());
    e.Send("xboard\nprotover 2\nforce\n" + EditLines(fen) + XBOARD_LEVEL +
           (WhiteToMove(fen) ? "white\n" : "black\n") + "go\n");
    const std::string move = MoveOfLine(e.WaitFor("move "));
    EXPECT_TRUE(LegalIn(fen, move)) << move;
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
    EXPECT_EQ(CountLines(e.Lines(), "Error"), 0);
}

TEST_P(CrowdedPosition, ConsoleEngineAnswersWithALegalMove) {
    const std::string fen = GetParam().fen;
    if (!WhiteToMove(fen)) GTEST_SKIP() << "console play always begins with White's turn";
    ScratchDir dir;
    dir.Write("crowded.fen", fen + "\n");
    EngineSession e(dir.path(), "-pcrowded.fen");
    // The engine plays White with one second a move; the user leaves at once.
    e.Send("play\n1\n1\nbye\n");
    const std::string report = e.WaitFor(" Computer decided to play: ");
    std::istringstream words(report.substr(report.find(':') + 1));
    std::string move;
    words >> move;
    EXPECT_TRUE(LegalIn(fen, move)) << report;
    EXPECT_EQ(e.Finish(), 1);
}

INSTANTIATE_TEST_SUITE_P(NineQueens, CrowdedPosition, ::testing::ValuesIn(Positions));

// The same crowd with the king of the side not to move in check: no front end
// plays on from such a set-up.
TEST(CrowdedPosition, SetUpWithATakeableKingIsRefused) {
    const std::string fen = "kqQ2N1n/Br2nqb1/q3rQ1b/1Q2qQ1B/R1K1Q3/Q7/q1NQ2Q1/Qqq1qR1q b - - 0 1";
    ScratchDir dir;
    EngineSession uci(dir.path());
    uci.Send("uci\nposition fen " + fen + "\n" + UCI_GO);
    EXPECT_EQ(uci.WaitFor("bestmove"), "bestmove 0000");
    uci.Send("quit\n");
    EXPECT_EQ(uci.Finish(), 0);

    EngineSession xb(dir.path());
    xb.Send("xboard\nprotover 2\nforce\n" + EditLines(fen) + "black\ngo\n");
    EXPECT_EQ(xb.WaitFor("tellusererror"),
              "tellusererror Illegal position: the side not to move is in check");
    xb.Send("quit\n");
    EXPECT_EQ(xb.Finish(), 0);
    EXPECT_EQ(CountLines(xb.Lines(), "move "), 0);
}

} // namespace
