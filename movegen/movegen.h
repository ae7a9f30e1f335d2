// Check detection and pseudo-legal move generation.
#pragma once

#include "common/globals.h"

// Size of every move list in the program. Sized for the most pseudo-legal moves a
// position that set-up accepts can have (see movegen/assembly.cpp).
constexpr int MOVE_LIST_SIZE = 512;
// Size of a check list.
constexpr int CHECK_LIST_SIZE = 257;

// attacks.cpp
int WhiteKingInCheck();
int BlackKingInCheck();
int WhiteKingInCheckInfo(MOVE* list, int* checkers);
int BlackKingInCheckInfo(MOVE* list, int* checkers);
int SquareExistsInAttack(int square, const MOVE* list, int count);

// assembly.cpp
int FindAllWhiteMoves(MOVE* list, int killer_index);
int FindAllBlackMoves(MOVE* list, int killer_index);
int FindAllWhiteCapturesAndPromotions(MOVE* list);
int FindAllBlackCapturesAndPromotions(MOVE* list);
int FindAllWhiteEvasions(MOVE* list, const MOVE* checks, int nchecks, int checkers);
int FindAllBlackEvasions(MOVE* list, const MOVE* checks, int nchecks, int checkers);
int MOVE_cmp_by_mvv_lva(const void* a, const void* b);
// Sorts a list by descending score byte; the order among equal scores is free.
void SortMoves(MOVE* list, int count);

// gives_check.cpp: whether a quiet move of the side to move (no capture,
// castling, promotion or en passant) may give check; 0 only when it cannot.
int WhiteQuietMoveMayCheck(MOVE m);
int BlackQuietMoveMayCheck(MOVE m);
