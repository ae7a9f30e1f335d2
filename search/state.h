// The globals of search/ besides those that search.h and root.h declare. Each is
// defined once, in the file named above its group.
#pragma once

#include "common/types.h"

// ---- tables_memory.cpp: the two transposition tables, MAX_TT + 2 entries each
// (MAX_TT + 1 a power of two), sized and allocated by tables_memory.h
extern int MAX_TT;
extern tt_st* T_T;
extern tt_st* Opp_T_T;

// ---- endgame_tables.cpp: the most men, kings included, of the endgame tables in
// use; 0 while none are loaded, so that the search's one test skips its probe
extern int EndgameTableMen;
