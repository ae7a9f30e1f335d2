#include "textio/game.h"

#include "movegen/movegen.h"
#include "position/position.h"
#include "search/state.h"
#include "textio/notation.h"

void StartingPosition() {
    SetUpStartingPosition();
    ResetGameState(true);
}

void ResetGameState(bool starting_position) {
    ResetSetupState();
    ResetGameRecord();
    ResetHistory();
    // Only the starting position may follow the opening book.
    NotStartingPosition = starting_position ? 0 : 1;
    PlayerMove = MOVE{};
}

void UpdateSpecialConditions(const MOVE* m) {
    UpdateGameCounters(m);
    ResetHistory();
}
