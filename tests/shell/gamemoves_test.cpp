#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "position/position.h"
#include "shell/gamemoves.h"
#include "tests/support/book_file.h"
#include "tests/support/engine.h"
#include "textio/notation.h"

namespace {

MOVE Parsed(const char* text) {
    MOVE m{};
    ParsePlayerMove(text, &m, 0);
    return m;
}

TEST(GameMoves, OnlyLegalMovesOfTheSideToMovePass) {
    struct Case {
        const char* fen;
        const char* move;
        bool legal;
    };
    const Case cases[] = {
        {"", "e2e4", true},
        {"", "e2e5", false},
        {"", "e3e4", false}, // from an empty square
        {"", "e7e5", false}, // the other side's piece
        {"", "e1e2", false}, // onto its own piece
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8q", true},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8n", true},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8", false}, // no promotion letter
        {"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", "e1e2", true},
        {"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", "e1d2", false}, // along the rook's rank
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1c1", true},
        {"4k3/8/8/8/8/3n4/8/R3K2R w KQ - 0 1", "e1g1", false}, // castling out of check
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.move);
        if (*c.fen)
            SetupFen(c.fen);
        else
            ResetEngine();
        EXPECT_EQ(IsLegalGameMove(Parsed(c.move)), c.legal);
    }
}

TEST(GameMoves, TakeBackTrimsTheRecord) {
    ResetEngine();
    for (const char* text : {"e2e4", "e7e5", "g1f3"}) {
        const MOVE m = PlayText(text);
        AddMoveToLine(m.from, m.to);
    }
    TakeBackGameMove();
    EXPECT_STREQ(CurrentLine, "e2e4 e7e5 ");
    EXPECT_EQ(HalfMovesPlayed, 2);
    EXPECT_EQ(mv_stack_p, 2);
    EXPECT_EQ(PositionInconsistency(), "");
}

// A game that left the book finds it again when taken back onto a book line; a
// game from a set-up position never follows the book.
TEST(GameMoves, TakeBackReopensTheBookOnlyForAGameFromTheStart) {
    for (const char* fen : {"", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"}) {
        SCOPED_TRACE(fen);
        if (*fen)
            SetupFen(fen);
        else
            ResetEngine();
        for (const char* text : {"e2e4", "c7c5"}) {
            const MOVE m = PlayText(text);
            AddMoveToLine(m.from, m.to);
        }
        BookFile book("e2e4 e7e5\n", false);
        MOVE reply = Parsed("g1f3");
        int choice = -1;
        ASSERT_EQ(IsBookLine(&choice, &reply, 1, WHITE), 0); // out of the book
        TakeBackGameMove();
        reply = Parsed("e7e5");
        const int in_book = IsBookLine(&choice, &reply, 1, BLACK);
        EXPECT_EQ(in_book, *fen ? 0 : 1);
        EXPECT_EQ(choice, *fen ? -1 : 0);
    }
}

// The engine's move in a game may end it: a dead draw by material is claimed
// before any search, a hopeless score resigns once an iteration completed;
// mate, stalemate and an ordinary position come from the search as they are.
TEST(GameMoves, GameSearchEndsTheGameOnlyWhenItShould) {
    struct Case {
        const char* fen;
        SearchEnd end;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", SearchEnd::DeadDraw},
        {"8/8/8/4k3/8/8/8/QR4K1 b - - 0 1", SearchEnd::Resign},
        {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", SearchEnd::Mated},
        {"k7/8/1Q6/8/8/8/8/7K b - - 0 1", SearchEnd::Stalemate},
        // Bishop against king, and no move: stalemate comes before the dead draw.
        {"k7/2K5/8/8/8/4B3/8/8 b - - 0 1", SearchEnd::Stalemate},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", SearchEnd::Move},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        SetupFen(c.fen);
        SearchLimits limits;
        limits.allotment_ms = 60000;
        limits.depth = 6;
        EXPECT_EQ(GameSearch(side, limits).end, c.end);
    }
    // With no time at all no iteration completes: no resignation on the light
    // search's score.
    SetupFen("8/8/8/4k3/8/8/8/QR4K1 b - - 0 1");
    EXPECT_EQ(GameSearch(side, SearchLimits{}).end, SearchEnd::Move);
}

// A search that gives no move ends the game for the side it searched.
TEST(GameMoves, SearchEndsAreGameEndings) {
    struct Case {
        SearchEnd end;
        int side;
        std::optional<GameEnding> ending;
    };
    const Case cases[] = {
        {SearchEnd::Move, WHITE, std::nullopt},
        {SearchEnd::Mated, WHITE, GameEnding::WhiteMated},
        {SearchEnd::Mated, BLACK, GameEnding::BlackMated},
        {SearchEnd::Stalemate, BLACK, GameEnding::Stalemate},
        {SearchEnd::DeadDraw, WHITE, GameEnding::DeadDraw},
        {SearchEnd::Resign, WHITE, GameEnding::WhiteResigns},
        {SearchEnd::Resign, BLACK, GameEnding::BlackResigns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.end) << " side " << c.side);
        EXPECT_EQ(SearchEnding(c.end, c.side), c.ending);
    }
}

} // namespace
