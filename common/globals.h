// Declarations of the engine's global state. Each object is defined exactly once,
// in the file named above its group.
#pragma once

#include <cstdint>
#include <cstdio>

#include "common/squares.h"
#include "common/types.h"

// ---- position/board.cpp: the one position
extern PIECE* board[BOARD_CELLS];
extern PIECE Wpieces[16];
extern PIECE Bpieces[16];
extern PIECE empty_p;
extern PIECE fence_p;
extern int wking;
extern int bking;
extern int side;
extern int EnPassantSq;
extern int gflags;

// ---- position/makemove.cpp: the stacks and the game counters
extern mv_st move_stack[STACK_SIZE];
extern int mv_stack_p;
extern cs_st cstack[STACK_SIZE];
extern int cst_p;
extern int FiftyMoves;
extern int LoneKingReachedEdge;

// ---- position/hash.cpp: the key tables
extern uint64_t hash_board[18][99];
extern uint64_t hash_ep[64];

// ---- search/history.cpp: killer and history tables
extern MOVE W_Killers[2][48];
extern MOVE B_Killers[2][48];
extern int W_history[6][99];
extern int B_history[6][99];

// ---- eval/tables.cpp: piece values and evaluation tables
extern int PAWN_V, KNIGHT_V, BISHOP_V, ROOK_V, QUEEN_V;
extern int PieceValFromType[18];
extern int SignedMaterialT[18];
extern int W_Pawn_E[120];
extern int B_Pawn_E[120];

// ---- textio/notation.cpp: the record of the game
extern char CurrentLine[2048];
extern int HalfMovesPlayed;

// ---- textio/book.cpp: the opening book
extern FILE* book_file;
extern int NotStartingPosition;

// ---- search/root.cpp: the root driver's state
extern MOVE PlayerMove;

// ---- shell/config.cpp: settings and the big tables
constexpr int NAME_FIELD_SIZE = 64;
extern char NAME_EXE[NAME_FIELD_SIZE];
extern char book_s[NAME_FIELD_SIZE];
extern char trace_file[NAME_FIELD_SIZE];
extern int IsCrypted;
extern int BookKey;
extern int IsTraced;
extern int DELTAMARGIN;
extern int MAX_TT;
extern int PMAX_TT;
extern tt_st* T_T;
extern tt_st* Opp_T_T;
extern PawnHashEntry* P_T_T;
extern int Xoutput;
extern int ComputerSide;
extern int max_time;
