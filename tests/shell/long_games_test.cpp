// Games longer than any GUI normally plays, end to end through build/tenby: more
// than a thousand plies under XBoard, UCI and the console, well past what the
// move stacks hold at once. The test side's moves
// come from a walker on a board of its own that shuffles pieces, pushes a pawn
// before the fifty-move rule can strike and, unless the position leaves it no
// other choice, neither captures nor lets a position come back, so no rule ends
// the game early. Every move the engine sends is checked on that board; an
// interrupt signal follows every move, as XBoard interfaces send one.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "movegen/movegen.h"
#include "position/position.h"
#include "shell/gamemoves.h"
#include "tests/shell/session_util.h"
#include "tests/support/session.h"
#include "textio/fen.h"
#include "textio/game.h"
#include "textio/notation.h"

namespace {

// The engine chooses a move itself every so many plies, with no time to think:
// the move comes from the search's move ordering, the same in every run.
constexpr int ENGINE_EVERY = 25;

// Plays a move on the test's board the way the front ends play game moves.
void PlayOnMirror(MOVE m) {
    MakeRoomForGameMove();
    UpdateSpecialConditions(&m);
    PushStatus();
    MakeMove(&m);
    side = NextSide(side);
}

// Quiet moves for the side to move on the test's board, chosen by a fixed
// pseudo-random sequence.
class QuietWalker {
  public:
    // Chooses a move, plays it on the test's board and returns its text; "" when
    // the side to move has no legal move at all.
    std::string Next() {
        MOVE list[MOVE_LIST_SIZE];
        int legal = 0;
        const int count = LegalMoveList(side, list, &legal);
        if (legal == 0) return "";
        // Pawn pushes are few: save them until the fifty-move count needs one.
        const bool want_push = FiftyMoves >= 40;
        // Preferred kind of quiet move; any quiet move; any legal move.
        for (int pass = 0; pass < 3; ++pass) {
            const int start = static_cast<int>(Random() % static_cast<unsigned>(count));
            for (int k = 0; k < count; ++k) {
                const MOVE m = list[(start + k) % count];
                if (m.prom == 0) continue;
                const int mover = board[m.from]->type;
                const bool pawn = mover == WPAWN || mover == BPAWN;
                const bool capture = board[m.to]->type != EMPTY || (pawn && (m.to - m.from) % 10);
                const bool promotion = pawn && m.prom != mover;
                const bool single_push =
                    pawn && !capture && !promotion && (m.to - m.from == 10 || m.from - m.to == 10);
                if (pass < 2 && (capture || promotion)) continue;
                if (pass == 0 && (want_push ? !single_push : pawn)) continue;
                if (Keeps(m, pass == 2)) return TranslateMoves(&m);
            }
        }
        return "";
    }

  private:
    unsigned Random() {
        state_ = state_ * 1103515245u + 12345u;
        return state_ >> 8;
    }

    // Plays m when it brings no position back and leaves the opponent a move.
    bool Keeps(MOVE m, bool any) {
        const int fifty = FiftyMoves, lone = LoneKingReachedEdge;
        PlayOnMirror(m);
        if (any || (HashRepetitions() == 0 && MirrorHasMoves())) return true;
        RetractLastMove();
        PopStatus();
        side = NextSide(side);
        FiftyMoves = fifty;
        LoneKingReachedEdge = lone;
        return false;
    }

    unsigned state_ = 20240611u;
};

// The engine's move text played on the test's board when it is legal there.
bool MirrorEngineMove(const std::string& text) {
    MOVE m{};
    if (!ParsePlayerMove(text.c_str(), &m, 0) || !IsLegalGameMove(m)) return false;
    PlayOnMirror(m);
    return true;
}

// Whether the engine's move at this ply is searched for a while, on top of a
// nearly full stack, rather than taken from the move ordering.
bool LongSearchAt(int ply) {
    return ply == MAX_GAME_MOVES - 1;
}
bool EngineMovesAt(int ply) {
    return ply % ENGINE_EVERY == ENGINE_EVERY - 1 || LongSearchAt(ply);
}

int ResultLines(const std::vector<std::string>& lines) {
    return CountLines(lines, "1-0") + CountLines(lines, "0-1") + CountLines(lines, "1/2-1/2");
}

// Well past what the move stacks hold at once, so that the oldest plies have been
// dropped from them more than once.
constexpr int GAME_PLIES = MAX_GAME_MOVES + 2 * GAME_PLIES_KEPT + 31;

TEST(LongGames, XboardGameGoesOnPastTheStacks) {
    ScratchDir dir;
    EngineSession e(dir.path());
    e.Send("xboard\nprotover 2\n");
    ASSERT_NE(e.WaitFor("feature done=1"), "");
    // No time on the clock: the engine's move is its first choice, found at once.
    e.Send("new\nforce\nlevel 40 0 0\nnopost\n");
    MirrorStart();
    QuietWalker walker;
    for (int ply = 0; ply < GAME_PLIES; ++ply) {
        if (EngineMovesAt(ply)) {
            // A second and a half for the one on a nearly full stack.
            e.Send(LongSearchAt(ply) ? "level 40 1 0\ngo\n" : "go\n");
            e.Signal(SIGINT);
            const std::string reply = e.WaitFor("move ");
            ASSERT_TRUE(MirrorEngineMove(MoveOfLine(reply))) << "ply " << ply << ": " << reply;
            e.Send(LongSearchAt(ply) ? "force\nlevel 40 0 0\n" : "force\n");
        } else {
            const std::string text = walker.Next();
            ASSERT_NE(text, "") << "ply " << ply;
            e.Send(text + "\n");
        }
        e.Signal(SIGINT);
    }
    e.Send("go\n");
    ASSERT_TRUE(MirrorEngineMove(MoveOfLine(e.WaitFor("move "))));
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
    EXPECT_EQ(CountLines(e.Lines(), "Illegal"), 0);
    EXPECT_EQ(CountLines(e.Lines(), "Error"), 0);
    EXPECT_EQ(ResultLines(e.Lines()), 0);
}

TEST(LongGames, UciGameOfOverAThousandPliesInOnePositionLine) {
    ScratchDir dir;
    EngineSession e(dir.path());
    e.Send("uci\n");
    ASSERT_EQ(e.WaitFor("uciok"), "uciok");
    e.Send("ucinewgame\nposition startpos\n");
    MirrorStart();
    QuietWalker walker;
    std::string moves;
    for (int ply = 0; ply < GAME_PLIES; ++ply) {
        if (EngineMovesAt(ply)) {
            // One millisecond on the clock gives no time; a minute gives 1.5 s.
            e.Send("position startpos moves" + moves + "\n" +
                   (LongSearchAt(ply) ? "go wtime 60000 btime 60000\n" : "go wtime 1 btime 1\n"));
            e.Signal(SIGINT);
            const std::string reply = e.WaitFor("bestmove");
            const std::string text = MoveOfLine(reply);
            ASSERT_TRUE(MirrorEngineMove(text)) << "ply " << ply << ": " << reply;
            moves += " " + text;
        } else {
            const std::string text = walker.Next();
            ASSERT_NE(text, "") << "ply " << ply;
            moves += " " + text;
        }
    }
    // The whole game in one line: the engine answers for its last position, the
    // same answer twice.
    ASSERT_GT(GAME_PLIES, 1000);
    e.Send("position startpos moves" + moves + "\ngo depth 2\n");
    const std::string first = MoveOfLine(e.WaitFor("bestmove"));
    e.Send("position startpos moves" + moves + "\ngo depth 2\n");
    const std::string second = MoveOfLine(e.WaitFor("bestmove"));
    EXPECT_EQ(first, second);
    EXPECT_TRUE(MirrorEngineMove(first)) << first;
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
    EXPECT_EQ(CountLines(e.Lines(), "info string illegal"), 0);
    EXPECT_EQ(ResultLines(e.Lines()), 0);
}

TEST(LongGames, ConsoleGameGoesOnPastTheStacks) {
    ScratchDir dir;
    EngineSession e(dir.path());
    // Two people play.
    e.Send("play\n3\n");
    ASSERT_NE(e.WaitFor("FEN position"), "");
    MirrorStart();
    QuietWalker walker;
    for (int ply = 0; ply < GAME_PLIES; ++ply) {
        const std::string text = walker.Next();
        ASSERT_NE(text, "") << "ply " << ply;
        e.Send(text + "\n");
        // The next question shows the position the move led to.
        ASSERT_EQ(e.WaitFor("FEN position"), "FEN position: " + std::string(ShowFENPosition()))
            << "ply " << ply << ": " << text;
    }
    // The engine takes over the side to move with a second a move and plays.
    e.Send("go\n1\n");
    ASSERT_NE(e.WaitFor("FEN position"), "");
    // The end of input ends the program as the user's quit does, with success.
    EXPECT_EQ(e.Finish(), 0);
    EXPECT_NE(dir.Read("err").find("Thank you for playing!"), std::string::npos);
}

} // namespace
