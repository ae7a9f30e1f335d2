// The position: set-up, make and take-back, keys and repetition tests.
#pragma once

#include <cstdint>
#include <string>

#include "position/state.h"

// board.cpp. These set up the position alone; what the layers above keep about
// the game (the record of moves, the book, killers and history) is reset with it by
// StartingPosition and ResetGameState (textio/game.h) and by NewGame (shell/).
void InitPieces();
// Every record back in its pool and off the board, the 64 squares empty; status,
// king caches and stacks are left as they are.
void EmptyBoard();
// The starting placement, status and king caches, then ResetSetupState.
void SetUpStartingPosition();
// After a new placement is on the board: no en-passant square, empty stacks, the
// fifty-move and lone-king counters at zero, entry 0 keyed.
void ResetSetupState();
int NextSide(int s);

// makemove.cpp
void PushStatus();
void PopStatus();
void MakeMove(const MOVE* m);
void RetractLastMove();
void TryMove(const MOVE* m);
// Before a game move is made: the fifty-move counter, and whether a lone king has
// reached the edge of the board.
void UpdateGameCounters(const MOVE* m);
// True when the game already holds as many moves as the stacks can take with room
// for a search on top; front ends refuse further game moves then.
bool GameStacksFull();
// Before a game move: when the stacks are full, drops the oldest plies of the
// game, keeping the last GAME_PLIES_KEPT, so that a game of any length can go
// on. Positions before the dropped plies can no longer be taken back to or be
// found repeated; a game long enough for that has long been drawn by the
// fifty-move rule unless it was played on regardless.
constexpr int GAME_PLIES_KEPT = 320;
void MakeRoomForGameMove();
// Half-moves made since the set-up, those dropped from the stacks included.
int GamePly();

// hash.cpp
void InitRand32_MT(unsigned seed);
unsigned GetRandom32_MT();
unsigned long long GetRandom64_MT();
void InitHash();
uint64_t GetPositionHash(uint64_t* pawn_key_out);
int CheckForDraw();
// Whether CheckForDraw may find a repetition after the quiet move m is made: 0
// when no earlier position in reach can equal the one after it.
int MoveMayRepeat(MOVE m);
// How many times the position on the board stood before, since the set-up.
int HashRepetitions();
// Half-moves since the last capture or pawn move, those before the set-up
// included: the fifty-move rule's count.
int HalfMoveClock();
// Keys and material of the position on the board, computed from scratch.
void ComputePositionKeys(uint64_t* key, uint64_t* pawn_key, int* material);
// Every set-up calls this: entry 0 describes the set-up position itself.
void FillSetupEntry();

// copy.cpp: a thread's position with its stacks, status and game counters, held
// so that another thread can take it up on its own board.
struct PositionCopy {
    struct Piece {
        int type, square, eval_bonus, next, prev;
    };
    int cells[BOARD_CELLS];
    Piece pieces[32]; // White's pool, then Black's
    mv_st moves[STACK_SIZE];
    int captured[STACK_SIZE];
    cs_st status[STACK_SIZE];
    int wking, bking, side, ep_square, flags;
    int move_count, status_count;
    int fifty_moves, lone_king_at_edge;
};
// Copies this thread's position into *copy.
void CopyPosition(PositionCopy* copy);
// Makes copy this thread's position.
void TakePosition(const PositionCopy& copy);

// consistency.cpp: board cells, records, lists, king caches and the top entry's
// keys against a full recomputation. Returns an empty string when all agree.
std::string PositionInconsistency();
inline bool PositionIsConsistent() {
    return PositionInconsistency().empty();
}
