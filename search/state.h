// The globals of search/ besides those that search.h and root.h declare. Each is
// defined once, in the file named above its group.
#pragma once

#include "common/types.h"

// ---- root.cpp: the opponent's last move, to follow the previous principal
// variation when it was the expected reply
extern MOVE PlayerMove;

// ---- settings.cpp: what the front ends and config.ini set for the search
// Where the search reports: OUTPUT_QUIET, _CONSOLE, _XBOARD or _UCI.
extern int Xoutput;
// Thinking time of the next root search, in milliseconds.
extern int max_time;
// Margin of delta pruning in the quiescence search.
extern int DELTAMARGIN;

// ---- tables_memory.cpp: the two transposition tables, MAX_TT + 2 entries each
// (MAX_TT + 1 a power of two), sized and allocated by tables_memory.h
extern int MAX_TT;
extern tt_st* T_T;
extern tt_st* Opp_T_T;
