// The opening book: text lines of coordinate moves from the start position,
// matched against the moves played so far. A move followed by '?' may be met in a
// game but is never chosen by the engine.
#include "textio/book.h"

#include <cstdlib>
#include <cstring>

#include "common/clock.h"
#include "common/text.h"
#include "textio/notation.h"
#include "textio/polyglot.h"

FILE* book_file = nullptr;
int NotStartingPosition = 0;
int IsCrypted = 1;
// The book scrambler's key. A book can be read only with the key it was scrambled
// with; config.ini's BOOKKEY reads one scrambled with another key. With 137 the
// scramble bytes of the first 119 characters of a line are 0x89..0xFF, so no
// ASCII character of a book line becomes a newline or a zero byte there.
int BookKey = 137;
int MatchingBookMoves[MAX_BOOK_CANDIDATES];
std::string bline = "e2e4 e7e5 g1f3 b8c6 f1c4\n";

namespace {

int candidates = 0;

// Compares the line, skipping its question marks, with the moves played so far.
// Returns the text proposed after them, or null when the line does not match.
// *half_moves gets the number of the proposed half-move (1 for White's first).
const char* MatchLine(const char* line, int* half_moves) {
    const char* played = CurrentLine;
    int blanks = 0;
    while (*played) {
        while (*line == '?') ++line;
        if (*line != *played) return nullptr; // also when the line ends first
        if (*played == ' ') ++blanks;
        ++line;
        ++played;
    }
    while (*line == '?') ++line;
    *half_moves = blanks + 1;
    return line;
}

void ExamineLine(const char* line, const MOVE* list, int count, int engineSide) {
    int w = 0;
    const char* proposed = MatchLine(line, &w);
    if (!proposed) return;
    const bool engines_move = (w % 2 == 1) == (engineSide == WHITE);
    MOVE m{};
    if (!ParsePlayerMove(proposed, &m, engines_move ? 1 : 0)) return;
    // A promotion without its letter has no kind; it must not meet the excluded
    // entries of the list, whose kind byte is 0 too.
    if (m.prom == 0) return;
    for (int i = 0; i < count; ++i) {
        if (!SameMove(list[i], m)) continue;
        if (candidates < MAX_BOOK_CANDIDATES) MatchingBookMoves[candidates++] = i;
    }
}

// A random pick among the candidates; the generator is never seeded, so the clock
// makes the choice differ from run to run.
int PickCandidate() {
    int r = std::rand();
    int t = GetMillisecs() / 1000;
    while (t < 0) t = -(t % 100000);
    while (r < 0) r = -(r % 1000);
    const long long product = static_cast<long long>(t % 100000) * (r % 1000);
    return MatchingBookMoves[product % candidates];
}

} // namespace

char ScrambledChar(char c, int index, int key) {
    if (c == '\n') return c;
    // Only the low byte of key + index counts; unsigned, any configured key is safe.
    const unsigned low = (static_cast<unsigned>(key) + static_cast<unsigned>(index)) & 0xFF;
    return static_cast<char>(static_cast<unsigned char>(c) ^ low);
}

char* xorify(const char* text, int key) {
    const std::size_t n = std::strlen(text);
    char* out = static_cast<char*>(std::malloc(n + 1));
    if (!out) return nullptr;
    for (std::size_t i = 0; i < n; ++i) out[i] = ScrambledChar(text[i], static_cast<int>(i), key);
    out[n] = '\0';
    return out;
}

int IsBookLine(int* choice, MOVE* list, int count, int engineSide) {
    if (NotStartingPosition) return 0;
    *choice = -1;
    candidates = 0;
    // Past its record the game can no longer be matched against a line.
    if (HalfMovesPlayed > RECORDED_HALF_MOVES) {
        NotStartingPosition = 1;
        return 0;
    }

    if (!book_file) {
        ExamineLine(bline.c_str(), list, count, engineSide);
    } else {
        std::rewind(book_file);
        LineRead read;
        while ((read = ReadFileLine(book_file, &bline, BOOK_LINE_SIZE)) != LineRead::End) {
            if (read == LineRead::TooLong) continue; // a line cut short would mislead
            if (IsCrypted != 1) {
                ExamineLine(bline.c_str(), list, count, engineSide);
                continue;
            }
            char* plain = xorify(bline.c_str(), BookKey);
            if (!plain) continue;
            ExamineLine(plain, list, count, engineSide);
            std::free(plain);
        }
    }

    if (candidates == 0) {
        NotStartingPosition = 1; // the game has left the book for good
        return 0;
    }
    *choice = candidates == 1 ? MatchingBookMoves[0] : PickCandidate();
    return 1;
}

int ProbeBooks(int* choice, MOVE* list, int count, int engineSide) {
    if (PolyglotBookLoaded()) return PolyglotBookMove(choice, list, count, engineSide);
    return IsBookLine(choice, list, count, engineSide);
}
