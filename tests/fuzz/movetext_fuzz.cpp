// Move text as the protocols and the book hand it to the parser. The first byte
// picks a position and the flag; the rest is the text. Whatever the parser
// accepts names two playing squares and a move kind the generators use, and
// writing the move back gives the text it came from.
#include <cctype>
#include <cstring>

#include "movegen/movegen.h"
#include "position/position.h"
#include "shell/gamemoves.h"
#include "tests/fuzz/harness.h"
#include "textio/fen.h"
#include "textio/notation.h"

namespace {

// Positions with pawns about to promote for both sides, castling, en passant and
// pieces of every kind.
const char* const Positions[] = {
    nullptr, // the start position
    "r3k2r/1P4P1/8/3pP3/8/8/1p4p1/R3K2R w KQkq d6 0 1",
    "r3k2r/1P4P1/8/8/3Pp3/8/1p4p1/R3K2R b KQkq d3 0 1",
    "8/PPPPPPPP/k7/8/8/K7/pppppppp/8 w - - 0 1",
};
constexpr int POSITION_COUNT = sizeof Positions / sizeof Positions[0];

bool ValidKind(int prom) {
    return (prom >= 0 && prom <= WQUEEN) || (prom >= BPAWN && prom <= BQUEEN);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FuzzNewInput();
    const int choice = data[0];
    if (const char* fen = Positions[choice % POSITION_COUNT]) side = LoadFENPosition(fen);
    const int flag = (choice / POSITION_COUNT) & 1;
    const std::string text = TextOf(data + 1, size - 1);

    MOVE move{};
    if (!ParsePlayerMove(text.c_str(), &move, flag)) return 0;
    Require(IsPlayingSquare(move.from) && IsPlayingSquare(move.to), "squares on the board");
    Require(ValidKind(move.prom), "a move kind the generators use");
    Require(move.score == 0, "no ordering score");

    const char* written = TranslateMoves(&move);
    Require(std::strncmp(written, text.c_str(), 4) == 0, "the squares read back");
    const bool promotion = (move.prom >= WKNIGHT && move.prom <= WQUEEN) ||
                           (move.prom >= BKNIGHT && move.prom <= BQUEEN);
    Require(promotion == (std::strlen(written) == 5), "a promotion letter exactly for promotions");
    // Either case names a promotion; the engine writes the lower case.
    if (promotion)
        Require(written[4] == std::tolower(static_cast<unsigned char>(text[4])),
                "the promotion letter reads back");

    // A text that names a generated move plays it like any other.
    if (KingCanBeTaken()) return 0;
    MOVE list[MOVE_LIST_SIZE];
    const int count = side == WHITE ? FindAllWhiteMoves(list, -1) : FindAllBlackMoves(list, -1);
    for (int i = 0; i < count; ++i) {
        if (!SameMove(list[i], move)) continue;
        PushStatus();
        MakeMove(&move);
        RequireConsistentPosition("after a parsed move");
        RetractLastMove();
        PopStatus();
        RequireConsistentPosition("after taking back a parsed move");
    }
    return 0;
}
