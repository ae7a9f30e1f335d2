// The memory of the hash tables: the two transposition tables (search/state.h)
// and the pawn hash table (eval/state.h), sized together.
#pragma once

// The size of the three tables together at start-up, in megabytes: 2^23 entries
// in each main table and 2^22 in the pawn table.
constexpr int DEFAULT_TABLES_MB = 320;
// The size the engine starts with: the default, or what a checking build sets
// (the sanitizers make the zeroing of the default size take seconds).
#ifdef TENBY_STARTUP_TABLES_MB
constexpr int STARTUP_TABLES_MB = TENBY_STARTUP_TABLES_MB;
#else
constexpr int STARTUP_TABLES_MB = DEFAULT_TABLES_MB;
#endif

// How new tables are zeroed. Zeroing maps every page of them, which takes the
// kernel up to a second for the default size: done in the search, those faults
// would stall it for hundreds of milliseconds, deaf to its clock and its input.
// In the background, the program answers at once and the first search (or
// WaitForTables) waits for what is left.
enum class TableZeroing { Now, Background };

// Allocates the three tables zeroed at the sizes in force (MAX_TT, PMAX_TT),
// freeing any allocated before; exits with a message when memory is short.
void AllocateTables(TableZeroing zeroing = TableZeroing::Now);
// The most megabytes the tables may be given: MAX_TABLES_MB, and no more than
// three quarters of the machine's memory, so that a big setting cannot push the
// machine into swapping or the engine out of memory.
constexpr int MAX_TABLES_MB = 65536;
int TablesMegabytesLimit();
// Sizes the tables to the most that fits in `megabytes` (held to
// 1..TablesMegabytesLimit()): main tables of a power of two N entries each and a
// pawn table of N / 2, all of 16 bytes, then allocates them afresh, empty.
void ResizeTables(int megabytes, TableZeroing zeroing = TableZeroing::Now);
// What the three tables take now, in megabytes (rounded down).
int TablesMegabytes();
// Returns once the tables are zeroed; nothing may read or write them before.
void WaitForTables();
// Empties every entry of the three tables, keeping their pages; nothing to do
// before they are allocated.
void ClearTables();
// Frees the three tables, and the second set if there is one. Runs at exit,
// however the program ends.
void ReleaseTables();
// Swaps in a second set of the three tables, of the sizes in force, allocated
// empty the first time: two players in one process each search with their own.
// Allocating or resizing frees the second set.
void SwapTables();
