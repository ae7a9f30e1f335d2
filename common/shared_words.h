// Loads and stores of the words of the tables that every search thread shares.
// They are atomic, so that threads may read and write the same entry at once
// without a lock, and relaxed, so that they cost what plain ones do; an entry
// torn by two writers is caught by the key test each table makes.
#pragma once

#include <atomic>
#include <cstdint>

template <class Word> inline Word LoadSharedWord(const Word& word) {
    static_assert(sizeof(Word) == 8 && std::atomic_ref<Word>::is_always_lock_free);
    return std::atomic_ref<Word>(const_cast<Word&>(word)).load(std::memory_order_relaxed);
}

template <class Word> inline void StoreSharedWord(Word& word, Word value) {
    static_assert(sizeof(Word) == 8 && std::atomic_ref<Word>::is_always_lock_free);
    std::atomic_ref<Word>(word).store(value, std::memory_order_relaxed);
}
