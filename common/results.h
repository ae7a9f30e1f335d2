// The ends of a game and the words the engine prints for each. The wording
// differs between the front ends and the occasions on which they announce a
// result, and interfaces, adapters and people read each as it stands; every text
// is written here, once.
#pragma once

// How a game ends.
enum class GameEnding {
    WhiteMated, // White, to move, is checkmated: Black wins
    BlackMated, // Black, to move, is checkmated: White wins
    Stalemate,
    DeadDraw,      // neither side has the material left to mate
    Repetition,    // the same position for the third time
    FiftyMoveRule, // fifty moves of each side without a capture or a pawn move
    WhiteResigns,
    BlackResigns,
};

// The occasions on which a result is printed, each with its own wording.
enum class ResultWording {
    // The result line a game move calls for, under either protocol, and a draw
    // after a move of console play: "1-0 {White Checkmates}".
    AfterMove,
    // XBoard: the engine's search ends the game instead of moving:
    // "1-0 {White Mates}".
    XboardNoMove,
    // Console play: the engine's search ends the game instead of moving:
    // "White Mates.  GAME OVER  (1 - 0)".
    ConsoleNoMove,
    // Console play: the side to move has no move, or no side has material to
    // mate, as its turn begins: "White Checkmates !!  GAME OVER (1-0)".
    ConsoleTurn,
};

// The text of an ending on an occasion, without a line end; "" where that
// occasion never announces that ending.
const char* ResultText(GameEnding ending, ResultWording wording);

// The ending when side (WHITE or BLACK) is checkmated, or resigns.
GameEnding Checkmated(int side);
GameEnding Resigns(int side);
