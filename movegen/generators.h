// Per-piece move generators. Only the list assembly and tests call them.
#pragma once

#include "common/types.h"

// Appends the pseudo-legal moves of one piece at a time to a move list, with a score on each for
// later ordering. The generators write at list[*count] and raise *count, so calls for several
// pieces chain into one list; the count must be set before the first call and the list must have
// room. Moves that expose the own king are still included and need the legality filter afterwards.
void AddWhiteMv(int from, int to, int prom, MOVE* list, int* count, int score, int killer_index);
void AddBlackMv(int from, int to, int prom, MOVE* list, int* count, int score, int killer_index);

// Captures are included, so running the captures generator as well would enter them twice.
// Mobility is added to *bonus, which must hold a value beforehand; a killer_index of -1 leaves the
// killers out.
void AddWhiteKnightMoves(int square, MOVE* list, int* count, int* bonus, int killer_index);
void AddBlackKnightMoves(int square, MOVE* list, int* count, int* bonus, int killer_index);
void AddWhiteKnightCaptures(int square, MOVE* list, int* count, int* bonus);
void AddBlackKnightCaptures(int square, MOVE* list, int* count, int* bonus);
// The answering squares are read from the from fields of checks, as the check list functions fill
// them.
void AddWhiteKnightEvasions(int square, MOVE* list, int* count, int* bonus, const MOVE* checks,
                            int nchecks);
void AddBlackKnightEvasions(int square, MOVE* list, int* count, int* bonus, const MOVE* checks,
                            int nchecks);

void AddWhiteBishopMoves(int square, MOVE* list, int* count, int* bonus, int attacker,
                         int killer_index);
void AddBlackBishopMoves(int square, MOVE* list, int* count, int* bonus, int attacker,
                         int killer_index);
void AddWhiteBishopCaptures(int square, MOVE* list, int* count, int* bonus, int attacker);
void AddBlackBishopCaptures(int square, MOVE* list, int* count, int* bonus, int attacker);
// The list does not tell which checker a square belongs to, so these fit a single checker; against
// two, only a king move helps.
void AddWhiteBishopEvasions(int square, MOVE* list, int* count, int* bonus, int attacker,
                            const MOVE* checks, int nchecks);
void AddBlackBishopEvasions(int square, MOVE* list, int* count, int* bonus, int attacker,
                            const MOVE* checks, int nchecks);

void AddWhiteRookMoves(int square, MOVE* list, int* count, int* bonus, int attacker,
                       int killer_index);
void AddBlackRookMoves(int square, MOVE* list, int* count, int* bonus, int attacker,
                       int killer_index);
void AddWhiteRookCaptures(int square, MOVE* list, int* count, int* bonus, int attacker);
void AddBlackRookCaptures(int square, MOVE* list, int* count, int* bonus, int attacker);
void AddWhiteRookEvasions(int square, MOVE* list, int* count, int* bonus, int attacker,
                          const MOVE* checks, int nchecks);
void AddBlackRookEvasions(int square, MOVE* list, int* count, int* bonus, int attacker,
                          const MOVE* checks, int nchecks);

void AddWhitePawnNoCapsNoPromMoves(int square, MOVE* list, int* count, int killer_index);
void AddBlackPawnNonCapsNoProm(int square, MOVE* list, int* count, int killer_index);
// Promotions by a plain push are made here too, so a pawn's full set needs this call and the push
// generator.
void AddWhitePawnCapturesAndPromotions(int square, MOVE* list, int* count);
void AddBlackPawnCapturesAndPromotions(int square, MOVE* list, int* count);

// Castling depends on the moved flags in gflags and on the king square being current.
void AddWhiteKingMoves(int square, MOVE* list, int* count);
void AddBlackKingMoves(int square, MOVE* list, int* count);
void AddWhiteKingCaptures(int square, MOVE* list, int* count);
void AddBlackKingCaptures(int square, MOVE* list, int* count);
