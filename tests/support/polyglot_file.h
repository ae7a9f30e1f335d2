// Polyglot book files written by the tests: entries given as key, move text and
// weight, laid out as the format stores them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct PolyglotTestEntry {
    uint64_t key;
    std::string move; // "e2e4", "a7a8n"; castling as the king taking its rook, "e1h1"
    int weight;
};

// The format's 16 bits of a move text: destination file and rank, origin file and
// rank, three bits each from the lowest, then the promotion (1 knight .. 4 queen).
inline uint16_t PolyglotMoveCode(const std::string& text) {
    const int from = (text[1] - '1') * 8 + (text[0] - 'a');
    const int to = (text[3] - '1') * 8 + (text[2] - 'a');
    const std::string pieces = "nbrq";
    const int promotion = text.size() > 4 ? static_cast<int>(pieces.find(text[4])) + 1 : 0;
    return static_cast<uint16_t>(promotion << 12 | from << 6 | to);
}

// n bytes of value, most significant first.
inline void PutBigEndian(std::string* out, uint64_t value, int n) {
    for (int i = n - 1; i >= 0; --i) out->push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// The file's bytes: the entries sorted by key unless told to keep their order.
inline std::string PolyglotBytes(std::vector<PolyglotTestEntry> entries, bool sorted = true) {
    if (sorted)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.key < b.key; });
    std::string bytes;
    for (const PolyglotTestEntry& e : entries) {
        PutBigEndian(&bytes, e.key, 8);
        PutBigEndian(&bytes, PolyglotMoveCode(e.move), 2);
        PutBigEndian(&bytes, static_cast<uint64_t>(e.weight), 2);
        PutBigEndian(&bytes, 0, 4); // the learning field
    }
    return bytes;
}

// Keys of the format's published check positions, and of positions keyed by
// polyglot's own make-book, which the tests' books use.
constexpr uint64_t POLYGLOT_START_KEY = 0x463b96181691fc9cULL;
// After e2e4 d7d5 e4e5 f7f5: White may take en passant on f6.
constexpr uint64_t POLYGLOT_EN_PASSANT_KEY = 0x22a48b5a8e47ff78ULL;
constexpr const char* POLYGLOT_EN_PASSANT_FEN =
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3";
