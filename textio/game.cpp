#include "textio/game.h"

#include "movegen/movegen.h"
#include "position/position.h"
#include "common/frontend.h"
#include "textio/notation.h"

namespace {
// Whether the game on the board began at the starting position.
bool game_from_start = true;
} // namespace

void StartingPosition() {
    SetUpStartingPosition();
    ResetGameState(true);
}

void ResetGameState(bool starting_position) {
    ResetSetupState();
    ResetGameRecord();
    ClearKillersAndHistory();
    SetupFullMove = 1;
    SetupSide = WHITE;
    // Only the starting position may follow the opening book.
    game_from_start = starting_position;
    NotStartingPosition = starting_position ? 0 : 1;
    PlayerMove = MOVE{};
}

void UpdateSpecialConditions(const MOVE* m) {
    UpdateGameCounters(m);
    ClearKillersAndHistory();
}

void ReopenBookAfterTakeBack() {
    // The book looks at the line anew; if the position is still outside it, the
    // next probe closes it again.
    NotStartingPosition = game_from_start ? 0 : 1;
}
