// The memory of the hash tables: the two transposition tables (search/state.h)
// and the pawn hash table (eval/state.h), sized together.
#pragma once

// The size of the three tables together at start-up, in megabytes: 2^23 entries
// in each main table and 2^22 in the pawn table.
constexpr int DEFAULT_TABLES_MB = 320;

// Allocates the three tables zeroed at the sizes in force (MAX_TT, PMAX_TT),
// freeing any allocated before; exits with a message when memory is short.
void AllocateTables();
// Sizes the tables to the most that fits in `megabytes` (held to 1..65536): main
// tables of a power of two N entries each and a pawn table of N / 2, all of 16
// bytes, then allocates them afresh, empty.
void ResizeTables(int megabytes);
// Empties every entry of the three tables; nothing to do before they are allocated.
// Exits like AllocateTables when memory is short.
void ClearTables();
// Frees the three tables. Runs at exit, however the program ends.
void ReleaseTables();
