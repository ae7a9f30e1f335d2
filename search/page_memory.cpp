// The hash tables' memory. On Linux an anonymous mapping, cut to a 2 MiB
// boundary and advised for huge pages: its pages are zero and mapped when first
// written, 2 MiB at a time. Elsewhere calloc.
#include "search/page_memory.h"

#include <cstdint>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

#ifdef __linux__

namespace {

constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

// The mappings handed out, so that FreeTableMemory knows their sizes. The
// program holds three tables at a time; one past the last slot is never handed
// back.
struct Mapping {
    void* memory;
    std::size_t bytes;
};
Mapping mappings[16];

std::size_t RoundUp(std::size_t bytes) {
    return (bytes + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
}

} // namespace

void* AllocateTableMemory(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    const std::size_t size = RoundUp(bytes);
    // Map one huge page more than needed, then give back the ends outside the
    // aligned block.
    void* raw =
        mmap(nullptr, size + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const std::size_t tail = start + size + HUGE_PAGE - (aligned + size);
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* memory = reinterpret_cast<void*>(aligned);
    madvise(memory, size, MADV_HUGEPAGE); // advice only: a refusal changes nothing
    for (Mapping& m : mappings)
        if (!m.memory) {
            m = Mapping{memory, size};
            break;
        }
    return memory;
}

void FreeTableMemory(void* memory) {
    if (!memory) return;
    for (Mapping& m : mappings)
        if (m.memory == memory) {
            munmap(m.memory, m.bytes);
            m = Mapping{};
            return;
        }
}

#else

void* AllocateTableMemory(std::size_t bytes) {
    return std::calloc(bytes ? bytes : 1, 1);
}

void FreeTableMemory(void* memory) {
    std::free(memory);
}

#endif
