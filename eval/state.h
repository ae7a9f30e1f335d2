// The globals of eval/. Each is defined once, in the file named above its group.
#pragma once

#include "common/types.h"

// ---- evaluate.cpp: pieces on the board, kings and pawns included, as counted by
// this thread's last evaluation
extern constinit thread_local int Pieces;

// ---- pawns.cpp: the pawn hash table, PMAX_TT + 1 entries (a power of two); its
// memory is allocated, sized and cleared with the search's tables
// (search/tables_memory.h)
extern PawnHashEntry* P_T_T;
extern int PMAX_TT;
