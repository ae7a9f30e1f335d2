// The polyglot opening book: the binary book format that engines and interfaces
// share. A book file is a run of 16-byte entries sorted by key, each the key of a
// position (64 bits), a move (16), its weight (16) and a learning field (32, not
// used here), all big-endian. Unlike the text book, which follows the game from
// the starting position, this book finds a position by its key: it answers from
// any position, after a set-up or a transposition as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/types.h"

// The polyglot key of the position on this thread's board, side_to_move to move.
uint64_t PolyglotKey(int side_to_move);

constexpr std::size_t POLYGLOT_ENTRY_BYTES = 16;
// The largest book loaded: 128 MiB, eight million entries, far more than the
// common books hold; a larger file is refused rather than read for seconds.
constexpr std::size_t MAX_POLYGLOT_BOOK_BYTES = std::size_t{128} << 20;

// Reads the book file at path. Returns "" when it is the book in force from now
// on; else why it was refused ("no such file", "empty", "...not a multiple of
// 16...", "...not sorted..."), and no polyglot book is in force.
std::string LoadPolyglotBook(const std::string& path);
// The same from the bytes of a book file, which name stands for.
std::string TakePolyglotBook(const unsigned char* bytes, std::size_t size, const std::string& name);
// No polyglot book from now on.
void ClosePolyglotBook();
bool PolyglotBookLoaded();
// The file the book in force was read from ("" when none), and its entry count.
const std::string& PolyglotBookName();
std::size_t PolyglotBookEntries();

// A book move of the position: its index in the root's move list and its weight.
struct BookCandidate {
    int index;
    int weight;
};
// The book's moves for the position on the board, side_to_move to move, in the
// book's order, each found among the legal moves of list (the root's list, whose
// entries excluded as illegal have kind 0). An entry that names no legal move
// is skipped; so is one of weight 0, which a book keeps for a move it knows but
// does not play.
std::vector<BookCandidate> PolyglotCandidates(const MOVE* list, int count, int side_to_move);
// The candidate (an index into candidates) that r, from 0 to the total weight
// less one, falls on: each candidate owns a share of that range as large as its
// weight. The candidates must not be empty.
std::size_t PickByWeight(const std::vector<BookCandidate>& candidates, uint64_t r);
// The heaviest candidate, the first of them on a tie. Not empty either.
std::size_t PickHeaviest(const std::vector<BookCandidate>& candidates);

// The root driver's book probe (search/limits.h) for this book: 1 when the book
// has a legal move for the position, its index in list stored in *choice. The
// move is drawn at random in proportion to the weights, or is the heaviest
// while BookBest is set.
int PolyglotBookMove(int* choice, MOVE* list, int count, int side_to_move);
