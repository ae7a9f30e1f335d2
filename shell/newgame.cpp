/*
 * Sets up the starting position with White to move, then clears search tables and history.
 */
#include "shell/newgame.h"

#include "movegen/movegen.h"
#include "position/state.h"
#include "search/root.h"
#include "search/tables_memory.h"
#include "textio/game.h"

void NewGame() {
    StartingPosition();
    side = WHITE;
    ClearTables();
    ClearSearchMemory();
    ResetHistory();
}
