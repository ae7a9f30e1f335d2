// Allocating, sizing, clearing and freeing the transposition and pawn tables.
#include "search/tables_memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <unistd.h>

#include "eval/state.h"
#include "search/page_memory.h"
#include "search/state.h"

int MAX_TT = 0x7FFFFF;
tt_st* T_T = nullptr;
tt_st* Opp_T_T = nullptr;

namespace {

// Bytes the three tables take per entry of one main table: two main entries and
// half a pawn entry.
constexpr long long BYTES_PER_MAIN_ENTRY = 2 * sizeof(tt_st) + sizeof(PawnHashEntry) / 2;

// Main-table entries for a budget: the largest power of two that fits.
constexpr long long MainEntries(int megabytes) {
    const long long fit = (static_cast<long long>(megabytes) << 20) / BYTES_PER_MAIN_ENTRY;
    long long n = 1;
    while (n * 2 <= fit) n *= 2;
    return n;
}
static_assert(MainEntries(DEFAULT_TABLES_MB) == 0x7FFFFF + 1);

// Zeroes the tables in the background after an allocation.
std::thread zeroing_thread;

// The set that SwapTables swaps in; null until the first swap.
tt_st* spare_main = nullptr;
tt_st* spare_opp = nullptr;
PawnHashEntry* spare_pawn = nullptr;

std::size_t MainTableBytes() {
    // Each main table has one spare entry so that the last bucket keeps its two
    // slots.
    return (static_cast<std::size_t>(MAX_TT) + 2) * sizeof(tt_st);
}

std::size_t PawnTableBytes() {
    return (static_cast<std::size_t>(PMAX_TT) + 1) * sizeof(PawnHashEntry);
}

void ZeroTables() {
    std::memset(static_cast<void*>(T_T), 0, MainTableBytes());
    std::memset(static_cast<void*>(Opp_T_T), 0, MainTableBytes());
    std::memset(static_cast<void*>(P_T_T), 0, PawnTableBytes());
}

[[noreturn]] void OutOfMemory(const char* which) {
    std::printf("\nUnable to allocate %s. Exiting.\n", which);
    std::exit(1);
}

// Gives the three tables in force memory of the sizes in force, not yet zeroed.
void AllocateTableSet() {
    T_T = static_cast<tt_st*>(AllocateTableMemory(MainTableBytes()));
    if (!T_T) OutOfMemory("Hash Table");
    Opp_T_T = static_cast<tt_st*>(AllocateTableMemory(MainTableBytes()));
    if (!Opp_T_T) OutOfMemory("Hash Table");
    P_T_T = static_cast<PawnHashEntry*>(AllocateTableMemory(PawnTableBytes()));
    if (!P_T_T) OutOfMemory("Pawn Hash Table");
}

} // namespace

void AllocateTables(TableZeroing zeroing) {
    ReleaseTables();
    AllocateTableSet();
    // The memory comes zeroed but unmapped: writing the zeros maps its pages.
    if (zeroing == TableZeroing::Background)
        zeroing_thread = std::thread(ZeroTables);
    else
        ZeroTables();
    // Handed back at exit, whichever way the program ends, so that a leak checker
    // has no 320 MiB to scan.
    static const bool release_registered = std::atexit(ReleaseTables) == 0;
    (void)release_registered;
}

int TablesMegabytesLimit() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page_size <= 0) return MAX_TABLES_MB;
    const long long usable = static_cast<long long>(pages) * page_size / 4 * 3 >> 20;
    return usable < DEFAULT_TABLES_MB ? DEFAULT_TABLES_MB
           : usable > MAX_TABLES_MB   ? MAX_TABLES_MB
                                      : static_cast<int>(usable);
}

int TablesMegabytes() {
    return static_cast<int>((2 * MainTableBytes() + PawnTableBytes()) >> 20);
}

void ResizeTables(int megabytes, TableZeroing zeroing) {
    if (megabytes < 1) megabytes = 1;
    const int limit = TablesMegabytesLimit();
    if (megabytes > limit) megabytes = limit;
    const long long n = MainEntries(megabytes);
    MAX_TT = static_cast<int>(n - 1);
    PMAX_TT = static_cast<int>(n / 2 - 1);
    AllocateTables(zeroing);
}

void WaitForTables() {
    if (zeroing_thread.joinable()) zeroing_thread.join();
}

void ClearTables() {
    WaitForTables();
    if (T_T) ZeroTables();
}

void ReleaseTables() {
    WaitForTables();
    for (void* memory : {static_cast<void*>(T_T), static_cast<void*>(Opp_T_T),
                         static_cast<void*>(P_T_T), static_cast<void*>(spare_main),
                         static_cast<void*>(spare_opp), static_cast<void*>(spare_pawn)})
        FreeTableMemory(memory);
    T_T = Opp_T_T = spare_main = spare_opp = nullptr;
    P_T_T = spare_pawn = nullptr;
}

void SwapTables() {
    WaitForTables();
    if (!T_T) return;
    std::swap(T_T, spare_main);
    std::swap(Opp_T_T, spare_opp);
    std::swap(P_T_T, spare_pawn);
    // The first swap: a second set, empty.
    if (!T_T) {
        AllocateTableSet();
        ZeroTables();
    }
}
