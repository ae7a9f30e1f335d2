// Page memory for the big hash tables: zeroed, and on Linux aligned on 2 MiB and
// marked for transparent huge pages, so that a table probe seldom misses the
// address translation cache.
#pragma once

#include <cstddef>

// Zeroed memory of at least `bytes` bytes, or null when there is none.
void* AllocateTableMemory(std::size_t bytes);
// Hands back memory from AllocateTableMemory; null is ignored.
void FreeTableMemory(void* memory);
