// Check detection and pseudo-legal move generation.
#pragma once

#include "movegen/state.h"
#include "position/state.h"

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
// Brings the move that SortMoves would put at place i there, the places before i
// being in order already; picking places 0, 1, 2, ... in turn gives SortMoves'
// order, a node that ends early having sorted only what it searched.
void PickMove(MOVE* list, int i, int count);

// ordering.cpp: empties the killer and history tables, the Strong style's too.
void ResetHistory();
// ordering.cpp: empties the killers and the generators' history only.
void ClearKillersAndHistory();
// ordering.cpp: halves the Strong style's quiet history, as each of its searches
// begins: what the game taught stays, what recent searches taught weighs most.
void AgeQuietHistory();

// ---- One name for both colours: the side (WHITE or BLACK) as an argument. With
// a constant side the choice costs nothing.
inline int KingInCheck(int s) {
    return s == WHITE ? WhiteKingInCheck() : BlackKingInCheck();
}
inline int KingInCheckInfo(int s, MOVE* checks, int* checkers) {
    return s == WHITE ? WhiteKingInCheckInfo(checks, checkers)
                      : BlackKingInCheckInfo(checks, checkers);
}
inline int GenerateMoves(int s, MOVE* list, int killer_index) {
    return s == WHITE ? FindAllWhiteMoves(list, killer_index)
                      : FindAllBlackMoves(list, killer_index);
}
inline int GenerateCaptures(int s, MOVE* list) {
    return s == WHITE ? FindAllWhiteCapturesAndPromotions(list)
                      : FindAllBlackCapturesAndPromotions(list);
}
inline int GenerateEvasions(int s, MOVE* list, const MOVE* checks, int nchecks, int checkers) {
    return s == WHITE ? FindAllWhiteEvasions(list, checks, nchecks, checkers)
                      : FindAllBlackEvasions(list, checks, nchecks, checkers);
}

// legal.cpp: the legal-move filter. Makes each move of side s in the list and
// marks those that leave its own king attacked as excluded: kind byte (prom) 0
// and score -126. Returns the number of legal moves; *legal_at gets the index of
// the last legal one, and is left alone when there is none.
int ExcludeIllegalMoves(int s, MOVE* list, int count, int* legal_at);
// The fifty-move rule with `to_move` to move and `clock` half-moves since the
// last capture or pawn move: a hundred of them draw, unless the last one mated.
bool FiftyMoveRuleDraws(int to_move, int clock);
// Whether the filter excluded the move; generated moves have a kind of 1 or more.
inline bool IsExcluded(MOVE m) {
    return m.prom == 0;
}

// gives_check.cpp: whether a quiet move of the side to move (no capture,
// castling, promotion or en passant) may give check; 0 only when it cannot.
int WhiteQuietMoveMayCheck(MOVE m);
int BlackQuietMoveMayCheck(MOVE m);

// see.cpp: the material the move of side `stm` wins on its destination when both
// sides go on capturing there with their least valuable piece, each free to stop;
// negative when it loses material. Pins and checks are not looked at.
int StaticExchange(int stm, MOVE m);
// Whether StaticExchange(stm, m) >= threshold, found with no more of the exchange
// than it takes to tell.
bool ExchangeAtLeast(int stm, MOVE m, int threshold);
