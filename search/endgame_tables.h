// Gaviota endgame tables, through the probing library (Debian's libgaviotatb):
// loading them from the folders a front end names, the distance-to-mate choice
// of the root and the win/draw/loss probe of the search.
//
// Loading, unloading and resizing the cache happen between searches, on the
// thread that runs the protocol. The library's probes take its own locks, so every
// search thread may probe at the same time.
#pragma once

#include <cstdint>
#include <string>

#include "common/types.h"
#include "search/limits.h"
#include "search/state.h"

// The library's cache of decoded blocks, in MiB.
constexpr int DEFAULT_TABLE_CACHE_MB = 32;
constexpr int MIN_TABLE_CACHE_MB = 1;
constexpr int MAX_TABLE_CACHE_MB = 4096;

// A position the tables win scores this less its distance in plies from the root
// of the search (a loss the negative): above any evaluation, so that the search
// heads for it, and below every mate score (MATE_THRESHOLD), since a search
// deeper than 200 plies does not happen.
constexpr int TABLE_WIN_SCORE = MATE_THRESHOLD - 200;

// What a change of the tables came to.
struct TableLoad {
    bool loaded = false; // tables are in use
    std::string message; // for the user; empty when there is nothing to tell
};

// Uses the tables of the folders in path, several separated by ';', after
// checking every table file there; "" or "<empty>" puts the tables away. Any
// fault (a missing folder, no table, a damaged file) leaves the engine without
// tables and says why.
TableLoad LoadEndgameTables(const std::string& path);
void UnloadEndgameTables();
// The path of the tables in use, as it was given; "" when none are.
const std::string& EndgameTablePath();
// The size of the library's cache, held to MIN..MAX_TABLE_CACHE_MB; it applies at
// once to tables in use.
void SetEndgameTableCache(int mb);
int EndgameTableCacheMb();

// Why the library must not open the table file at path, whose name before
// ".gtb.cpN" is stem ("kqk"); "" when its header and block index hold together.
// The library trusts both and reads past its buffers when they lie.
std::string TableFileFault(const std::string& path, const std::string& stem);

// The successful probes of the running search, or of the last one, over all its
// threads; set to 0 when a search starts.
uint64_t EndgameTableHits();
void ResetEndgameTableHits();

// The probe of a search node below the root: the score the tables give the
// position on the board from the view of stm, to move; distance is its ply below
// the root of the search, depth what remains to search there. A win scores
// TABLE_WIN_SCORE - distance, a draw 0. False when the tables do not say: too many
// men, a castling right left, a table missing or not in the cache.
bool ProbeEndgameTablesAt(int stm, int distance, int depth, int* score);
// The same behind the one test the search makes when no tables are loaded.
inline bool ProbeEndgameTables(int stm, int distance, int depth, int* score) {
    return EndgameTableMen != 0 && ProbeEndgameTablesAt(stm, distance, depth, score);
}

// The root: when the tables hold the position and every position the legal moves
// of list lead to (excluded moves have a kind byte of 0), the move that mates
// soonest, or else draws, or else is mated latest. It is reported as the search's
// iteration with its mate score and the line the tables play (under MultiPV the
// next best moves too, in order), and *result gets it. False, and the search goes
// on, when the tables do not know the position.
bool MoveFromEndgameTables(int stm, MOVE* list, int count, SearchResult* result);
