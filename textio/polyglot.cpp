// The polyglot book: keys, loading with its checks, and the choice of a move.
//
// The whole file is read into memory once, when the book is set, and looked up
// there by binary search. Its order must be checked anyway, which reads every
// entry; after that a lookup costs no file access during the game, no handle
// stays open, and a file changed or removed while the engine runs does not
// change its book. The size cap keeps that read to well under a second.
#include "textio/polyglot.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "common/castling.h"
#include "common/pieces.h"
#include "common/side.h"
#include "movegen/movegen.h"
#include "position/state.h"
#include "textio/polyglot_keys.h"
#include "textio/state.h"

bool BookBest = false;

namespace {

// ---------------------------------------------------------------- keys

// The format's kind of a piece code, in its order bp wp bn wn bb wb br wr bq wq bk wk.
constexpr int PolyglotKind(int code) {
    return code > BLACK_OFFSET ? 2 * (code - BLACK_OFFSET - WPAWN) : 2 * (code - WPAWN) + 1;
}
static_assert(PolyglotKind(BPAWN) == 0 && PolyglotKind(WPAWN) == 1 && PolyglotKind(BKNIGHT) == 2 &&
              PolyglotKind(WQUEEN) == 9 && PolyglotKind(BKING) == 10 && PolyglotKind(WKING) == 11);

// The castling keys follow the order of Castlings.
static_assert(WHITE_KING_SIDE == 0 && WHITE_QUEEN_SIDE == 1 && BLACK_KING_SIDE == 2 &&
              BLACK_QUEEN_SIDE == 3);

// Whether the castling is still allowed as the engine sees it: its king and rook
// at home and neither moved. A rook taken at home leaves no moved bit, hence the
// look at the square, as the FEN writer does.
bool CastlingRight(const Castling& c) {
    const bool white = c.rook == WROOK;
    const int king = white ? WKING : BKING;
    const int king_moved = white ? W_KING_MOVED : B_KING_MOVED;
    return board[c.king_from]->type == king && !(gflags & (king_moved | c.rook_moved)) &&
           board[c.rook_from]->type == c.rook;
}

// Whether side S to move has a pawn beside the enemy pawn that has just stepped
// over the en-passant square. The format keys the en-passant file only then,
// whether or not a pin forbids the capture: books key positions that way.
template <int S> bool EnPassantKeyed() {
    using T = SideTraits<S>;
    if (!IsPlayingSquare(EnPassantSq)) return false;
    const int stepped = EnPassantSq - T::Up;
    return board[stepped]->type == T::EnemyPawn &&
           (board[stepped - 1]->type == T::Pawn || board[stepped + 1]->type == T::Pawn);
}

// ---------------------------------------------------------------- the book

struct Entry {
    uint64_t key;
    uint16_t move;
    uint16_t weight;
};

struct Book {
    std::vector<Entry> entries;
    std::string name;
};
Book book;

uint64_t BigEndian(const unsigned char* bytes, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

// Why a book of that many bytes is refused, or "".
std::string SizeRefused(std::uintmax_t size) {
    if (size == 0) return "the file is empty";
    const std::string bytes = std::to_string(size) + " bytes";
    if (size % POLYGLOT_ENTRY_BYTES != 0)
        return "its size, " + bytes + ", is not a multiple of 16: not a book, or a cut one";
    if (size > MAX_POLYGLOT_BOOK_BYTES)
        return "its size, " + bytes + ", is over the " +
               std::to_string(MAX_POLYGLOT_BOOK_BYTES >> 20) + " MiB a book may take";
    return "";
}

// Appends the whole entries of bytes (a multiple of 16 of them) to entries;
// returns why they are refused when they break the order of the keys.
std::string AppendEntries(const unsigned char* bytes, std::size_t size,
                          std::vector<Entry>* entries) {
    for (std::size_t at = 0; at < size; at += POLYGLOT_ENTRY_BYTES) {
        const unsigned char* e = bytes + at;
        const Entry entry{BigEndian(e, 8), static_cast<uint16_t>(BigEndian(e + 8, 2)),
                          static_cast<uint16_t>(BigEndian(e + 10, 2))};
        if (!entries->empty() && entry.key < entries->back().key)
            return "its entries are not sorted by key (the entry at byte " +
                   std::to_string(entries->size() * POLYGLOT_ENTRY_BYTES) +
                   "): not a book, or a damaged one";
        entries->push_back(entry);
    }
    return "";
}

// Takes entries as the book in force, read from name.
void Install(std::vector<Entry>&& entries, const std::string& name) {
    book.entries = std::move(entries);
    book.name = name;
}

// The engine's castling for a book move in the format's form, the king taking its
// own rook (e1h1), or to unchanged.
int CastlingDestination(int from, int to) {
    for (const Castling& c : Castlings)
        if (from == c.king_from && to == c.rook_from && board[from]->type == c.rook - WROOK + WKING)
            return c.king_to;
    return to;
}

// The index in list of the legal move that a book move names, or -1. Its fields,
// low bits first: destination file and rank, origin file and rank (three bits
// each), then the promotion (0 none, 1 knight, 2 bishop, 3 rook, 4 queen).
int FindBookMove(uint16_t move, const MOVE* list, int count) {
    const int promotion = move >> 12 & 7;
    if (promotion > 4) return -1;
    const char letter = promotion == 0 ? 0 : "nbrq"[promotion - 1];
    const int from = board64[move >> 6 & 63];
    const int to = CastlingDestination(from, board64[move & 63]);
    for (int i = 0; i < count; ++i) {
        const MOVE m = list[i];
        if (!IsExcluded(m) && m.from == from && m.to == to && PromotionLetter(m.prom) == letter)
            return i;
    }
    return -1;
}

// The generator of the random choices, seeded once per run so that games differ.
std::mt19937_64& Random() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

} // namespace

uint64_t PolyglotKey(int side_to_move) {
    uint64_t key = 0;
    for (int square = 0; square < 64; ++square) {
        const int code = board[board64[square]]->type;
        if (code >= WPAWN)
            key ^= POLYGLOT_KEYS[POLYGLOT_PIECE_KEYS + 64 * PolyglotKind(code) + square];
    }
    for (int i = 0; i < 4; ++i)
        if (CastlingRight(Castlings[i])) key ^= POLYGLOT_KEYS[POLYGLOT_CASTLING_KEYS + i];
    if (side_to_move == WHITE ? EnPassantKeyed<WHITE>() : EnPassantKeyed<BLACK>())
        key ^= POLYGLOT_KEYS[POLYGLOT_EN_PASSANT_KEYS + ColNum[EnPassantSq] - 1];
    if (side_to_move == WHITE) key ^= POLYGLOT_KEYS[POLYGLOT_WHITE_TO_MOVE_KEY];
    return key;
}

std::string LoadPolyglotBook(const std::string& path) {
    ClosePolyglotBook();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return "no such file";
    // A directory, a pipe or a device: nothing to read a book from, or nothing
    // that would end.
    if (!std::filesystem::is_regular_file(status)) return "not a regular file";
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return "its size cannot be read: " + error.message();
    std::string refused = SizeRefused(size);
    if (!refused.empty()) return refused;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::string("it cannot be opened: ") + std::strerror(errno);
    std::vector<Entry> entries;
    entries.reserve(size / POLYGLOT_ENTRY_BYTES);
    // Read in blocks of whole entries, so that the file is never held twice.
    unsigned char block[POLYGLOT_ENTRY_BYTES * 4096];
    std::size_t read = 0, got = 0;
    while (refused.empty() && (got = std::fread(block, 1, sizeof block, f)) > 0) {
        read += got;
        if (got % POLYGLOT_ENTRY_BYTES != 0 || read > size) break; // changed while read
        refused = AppendEntries(block, got, &entries);
    }
    std::fclose(f);
    if (!refused.empty()) return refused;
    if (read != size) return "it changed or failed while it was read";
    Install(std::move(entries), path);
    return "";
}

std::string TakePolyglotBook(const unsigned char* bytes, std::size_t size,
                             const std::string& name) {
    ClosePolyglotBook();
    std::string refused = SizeRefused(size);
    if (!refused.empty()) return refused;
    std::vector<Entry> entries;
    entries.reserve(size / POLYGLOT_ENTRY_BYTES);
    refused = AppendEntries(bytes, size, &entries);
    if (refused.empty()) Install(std::move(entries), name);
    return refused;
}

void ClosePolyglotBook() {
    book = Book{};
}

bool PolyglotBookLoaded() {
    return !book.entries.empty();
}

const std::string& PolyglotBookName() {
    return book.name;
}

std::size_t PolyglotBookEntries() {
    return book.entries.size();
}

std::vector<BookCandidate> PolyglotCandidates(const MOVE* list, int count, int side_to_move) {
    std::vector<BookCandidate> candidates;
    const uint64_t key = PolyglotKey(side_to_move);
    auto e = std::lower_bound(book.entries.begin(), book.entries.end(), key,
                              [](const Entry& entry, uint64_t k) { return entry.key < k; });
    for (; e != book.entries.end() && e->key == key; ++e) {
        if (e->weight == 0) continue;
        const int index = FindBookMove(e->move, list, count);
        if (index >= 0) candidates.push_back({index, e->weight});
    }
    return candidates;
}

std::size_t PickByWeight(const std::vector<BookCandidate>& candidates, uint64_t r) {
    for (std::size_t i = 0; i + 1 < candidates.size(); ++i) {
        const uint64_t weight = static_cast<uint64_t>(candidates[i].weight);
        if (r < weight) return i;
        r -= weight;
    }
    return candidates.size() - 1;
}

std::size_t PickHeaviest(const std::vector<BookCandidate>& candidates) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i)
        if (candidates[i].weight > candidates[best].weight) best = i;
    return best;
}

int PolyglotBookMove(int* choice, MOVE* list, int count, int side_to_move) {
    *choice = -1;
    const std::vector<BookCandidate> candidates = PolyglotCandidates(list, count, side_to_move);
    if (candidates.empty()) return 0;
    std::size_t pick = 0;
    if (BookBest) {
        pick = PickHeaviest(candidates);
    } else {
        uint64_t total = 0;
        for (const BookCandidate& c : candidates) total += static_cast<uint64_t>(c.weight);
        pick = PickByWeight(candidates,
                            std::uniform_int_distribution<uint64_t>(0, total - 1)(Random()));
    }
    *choice = candidates[pick].index;
    return 1;
}
