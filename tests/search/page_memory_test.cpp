#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "search/page_memory.h"

namespace {

// Table memory comes zeroed and writable to its last byte, on Linux on a 2 MiB
// boundary so that huge pages can back it; odd sizes and zero are accepted.
TEST(TableMemory, ZeroedWritableAndAligned) {
    for (std::size_t bytes : {std::size_t{0}, std::size_t{48}, (std::size_t{3} << 20) + 16}) {
        auto* memory = static_cast<unsigned char*>(AllocateTableMemory(bytes));
        ASSERT_NE(memory, nullptr) << bytes;
#ifdef __linux__
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % (std::uintptr_t{2} << 20), 0u);
#endif
        for (std::size_t i = 0; i < bytes; i += 4096) EXPECT_EQ(memory[i], 0) << i;
        if (bytes > 0) {
            EXPECT_EQ(memory[bytes - 1], 0);
            std::memset(memory, 0xA5, bytes);
            EXPECT_EQ(memory[bytes - 1], 0xA5);
        }
        FreeTableMemory(memory);
    }
    FreeTableMemory(nullptr);
}

} // namespace
