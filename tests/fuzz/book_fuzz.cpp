// Opening-book lines, plain or scrambled, matched by IsBookLine against the legal
// moves of a game in progress. The first byte's low bit stores the book scrambled
// with the engine's key; the first line holds the moves played from the start
// (up to the first that is not legal); the rest is the book file as the engine
// would read it after unscrambling.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "movegen/movegen.h"
#include "position/position.h"
#include "shell/gamemoves.h"
#include "tests/fuzz/harness.h"
#include "textio/book.h"
#include "textio/notation.h"

namespace {

// Plays the move texts of the line while they are legal game moves.
void PlayOpening(const std::string& line) {
    std::istringstream in(line);
    std::string text;
    while (in >> text) {
        MOVE move{};
        if (!ParsePlayerMove(text.c_str(), &move, 0) || !IsLegalGameMove(move)) return;
        PushStatus();
        MakeMove(&move);
        AddMoveToLine(move.from, move.to);
        side = NextSide(side);
    }
}

// The book text as stored: each line scrambled on its own, newlines kept.
std::string Scrambled(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        char* s = xorify(line.c_str(), BookKey);
        Require(s != nullptr, "a line scrambled");
        out += s;
        std::free(s);
        if (end < text.size()) out += '\n';
        start = end + 1;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FuzzNewInput();
    const bool scrambled = data[0] & 1;
    const std::string rest = TextOf(data + 1, size - 1);
    const std::size_t eol = rest.find('\n');
    PlayOpening(rest.substr(0, eol));
    std::string book = eol == std::string::npos ? "" : rest.substr(eol + 1);
    if (scrambled) book = Scrambled(book);
    IsCrypted = scrambled ? 1 : 0;

    book_file =
        book.empty() ? std::fopen("/dev/null", "r") : fmemopen(book.data(), book.size(), "r");
    Require(book_file != nullptr, "book opened");
    int legal = 0;
    MOVE list[MOVE_LIST_SIZE];
    const int count = LegalMoveList(side, list, &legal);
    int choice = -2;
    const int found = IsBookLine(&choice, list, count, side);
    std::fclose(book_file);
    book_file = nullptr;

    if (found) {
        Require(choice >= 0 && choice < count, "the choice is an index of the list");
        Require(list[choice].prom != 0, "the choice is a legal move");
    } else {
        Require(choice == -1, "no choice without a book move");
        Require(NotStartingPosition == 1, "a failed lookup leaves the book");
    }
    RequireConsistentPosition("after a book lookup");
    return 0;
}
