// The XBoard protocol: the engine plays the side it is given, moves arrive as
// coordinate text, and result lines announce the ends of the game.
#include <cstdio>
#include <cstring>
#include <string>

#include "position/position.h"
#include "search/root.h"
#include "shell/config.h"
#include "shell/frontends.h"
#include "shell/gamemoves.h"
#include "shell/lineinput.h"
#include "shell/protocol.h"
#include "shell/timecontrol.h"
#include "shell/xboard.h"
#include "textio/notation.h"

namespace {

// The engine's move for the side to move, with its usual reports; false when the
// game is over for it.
bool SearchSideToMove(MOVE* move) {
    return (side == WHITE ? GetWhiteBestMove(move) : GetBlackBestMove(move)) != 0;
}

void EngineTurn() {
    if (GameStacksFull()) {
        // The game cannot be recorded further: the engine stops playing.
        std::printf("tellusererror Game too long: Tenby stops playing\n");
        ComputerSide = COMPUTER_NONE;
        return;
    }
    if (KingCanBeTaken()) {
        std::printf("tellusererror Illegal position: the side not to move is in check\n");
        ComputerSide = COMPUTER_NONE;
        return;
    }
    MOVE move{};
    if (!SearchSideToMove(&move)) {
        ComputerSide = COMPUTER_NONE;
        return;
    }
    std::printf("move %s\n", TranslateMoves(&move));
    PlayGameMove(move);
}

// A move from the interface, checked before it is played.
void PeerMove(const std::string& word, const std::string& line) {
    MOVE move{};
    if (!ParsePlayerMove(line.c_str(), &move, 0)) {
        std::printf("Error (unknown command): %s\n", word.c_str());
        return;
    }
    if (!IsLegalGameMove(move)) {
        std::printf("Illegal move: %s\n", word.c_str());
        return;
    }
    if (GameStacksFull()) {
        std::printf("Error (game too long): %s\n", word.c_str());
        return;
    }
    PlayerMove = move;
    PlayGameMove(move);
}

// Takes back up to `plies` half-moves; none when fewer were made since the set-up.
bool TakeBackPlies(int plies) {
    if (mv_stack_p < plies) return false;
    for (int i = 0; i < plies; ++i) TakeBackGameMove();
    return true;
}

// The loop's time control, kept for the rest of the run.
XboardClock time_control;

bool HandleLine(LineRead got, const std::string& line) {
    const std::string word = FirstWord(line);
    if (word.empty()) return true;
    if (got == LineRead::TooLong) {
        std::printf("Error (line too long): %.40s\n", word.c_str());
        return true;
    }
    if (word == "new") {
        StartingPosition();
        side = WHITE;
        ComputerSide = BLACK;
        XboardNewGame(&time_control);
    } else if (word == "quit") {
        return false;
    } else if (word == "force") {
        ComputerSide = COMPUTER_NONE;
    } else if (word == "white" || word == "black") {
        side = word == "white" ? WHITE : BLACK;
        ComputerSide = NextSide(side);
    } else if (word == "time") {
        XboardTime(&time_control, line.c_str());
    } else if (word == "post") {
        Xoutput = OUTPUT_XBOARD;
    } else if (word == "nopost") {
        Xoutput = OUTPUT_QUIET;
    } else if (word == "level") {
        XboardLevel(&time_control, line.c_str());
    } else if (word == "hint") {
        MOVE move{};
        if (!KingCanBeTaken() && SearchSideToMove(&move))
            std::printf("Hint: %s\n", TranslateMoves(&move));
    } else if (word == "undo") {
        if (TakeBackPlies(1)) side = NextSide(side);
    } else if (word == "remove") {
        TakeBackPlies(2);
    } else if (word.compare(0, 2, "go") == 0) {
        ComputerSide = side;
    } else if (word == "edit") {
        if (!ReadXboardPosition()) std::printf("Error (illegal position): edit\n");
    } else if (word == "protover") {
        std::printf("feature time=1 done=1\n");
    } else {
        PeerMove(word, line);
    }
    return true;
}

} // namespace

void xboard() {
    time_control = XboardClock{};
    StartProtocol();
    std::printf("\n");
    RunProtocol(EngineTurn, HandleLine);
}
