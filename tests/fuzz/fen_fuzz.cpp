// FEN text as the UCI front end hands it to the loader: every text either loads a
// whole, consistent position or is refused with a message and changes nothing;
// the fatal loader agrees with it.
#include <cstring>

#include "position/position.h"
#include "shell/gamemoves.h"
#include "tests/fuzz/harness.h"
#include "textio/fen.h"
#include "textio/notation.h"

namespace {

// Piece codes of the 64 playing squares.
struct Placement {
    // Type codes only: two placements are equal when each square holds the same kind of piece,
    // whichever PIECE object stands there.
    int types[64];
    bool operator==(const Placement& o) const {
        for (int i = 0; i < 64; ++i)
            if (types[i] != o.types[i]) return false;
        return true;
    }
};

Placement CurrentPlacement() {
    Placement p;
    // No null test here: every playing square, an empty one too, must point at a PIECE.
    for (int i = 0; i < 64; ++i) p.types[i] = board[board64[i]]->type;
    return p;
}

// What a refused load must leave alone.
struct State {
    PIECE* cells[BOARD_CELLS];
    // White's pieces fill entries 0 to 15 and Black's 16 to 31. Links are compared as addresses,
    // so a piece list rebuilt in another order counts as a change even with the same placement.
    PIECE pools[32];
    int wk, bk, flags, ep, stack, status, fifty, not_start, half_moves;
    uint64_t key, pawn_key;
    bool operator==(const State& o) const {
        for (int i = 0; i < 32; ++i) {
            const PIECE &a = pools[i], &b = o.pools[i];
            if (a.type != b.type || a.square != b.square || a.next != b.next || a.prev != b.prev)
                return false;
        }
        return std::memcmp(cells, o.cells, sizeof cells) == 0 && wk == o.wk && bk == o.bk &&
               flags == o.flags && ep == o.ep && stack == o.stack && status == o.status &&
               fifty == o.fifty && not_start == o.not_start && half_moves == o.half_moves &&
               key == o.key && pawn_key == o.pawn_key;
    }
};

State TakeState() {
    State s;
    std::memcpy(s.cells, board, sizeof s.cells);
    std::memcpy(s.pools, Wpieces, sizeof Wpieces);
    std::memcpy(s.pools + 16, Bpieces, sizeof Bpieces);
    s.wk = wking;
    s.bk = bking;
    s.flags = gflags;
    s.ep = EnPassantSq;
    s.stack = mv_stack_p;
    s.status = cst_p;
    s.fifty = FiftyMoves;
    s.not_start = NotStartingPosition;
    s.half_moves = HalfMovesPlayed;
    s.key = move_stack[mv_stack_p].hash_key;
    s.pawn_key = move_stack[mv_stack_p].pawn_key;
    return s;
}

void Play(const char* text) {
    MOVE m{};
    Require(ParsePlayerMove(text, &m, 0) != 0, "the opening move parses");
    PushStatus();
    MakeMove(&m);
    side = NextSide(side);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The four moves need the start position with White to move. They leave state unlike a fresh
    // set-up, so a loader that resets it before it finds the error fails the comparison below.
    FuzzNewInput();
    // A game under way, with an en-passant square.
    for (const char* text : {"e2e4", "g8f6", "e4e5", "d7d5"}) Play(text);
    const std::string text = TextOf(data, size);

    FenPosition parsed;
    const FenResult parse = ParseFEN(text.c_str(), &parsed);
    const State before = TakeState();
    const FenResult strict = LoadFEN(text.c_str(), FenRule::Strict);
    // A text that parses but lets the side to move take the king has parse.ok and
    // FenKingCanBeTaken both true, so strict.ok must be false, while the AnySide load below must
    // accept it. A text that does not parse never reaches the king test.
    Require(strict.ok == (parse.ok && !FenKingCanBeTaken(parsed)),
            "the strict loader refuses exactly bad text and a king that can be taken");
    if (!strict.ok) {
        Require(!strict.error.empty(), "a refusal says why");
        Require(TakeState() == before, "a refused text changes nothing");
        RequireConsistentPosition("after a refused FEN");
    }
    const FenResult any = LoadFEN(text.c_str(), FenRule::AnySide);
    Require(any.ok == parse.ok, "the loader and the parser agree");
    std::string fatal;
    // RunsToEnd returns false when the load stops with a fatal message. On success this is one
    // more load of the same text, and the checks below look at the position it left.
    if (!RunsToEnd([&] { LoadFENPosition(text.c_str()); })) fatal = "fatal";
    Require(fatal.empty() == any.ok, "the fatal loader fails exactly where the loader does");
    if (!any.ok) {
        Require(any.error == parse.error, "the messages agree");
        return 0;
    }
    Require(any.side_to_move == WHITE || any.side_to_move == BLACK,
            "the loader names a side to move");
    // KingCanBeTaken, ShowFENPosition and ExerciseMoves take no side argument, so the global must
    // be set first.
    side = any.side_to_move;
    RequireConsistentPosition("after loading FEN");
    Require(KingCanBeTaken() == FenKingCanBeTaken(parsed),
            "the description's check test agrees with the board's");

    // The engine's own FEN text of what it loaded loads to the same position.
    const Placement loaded = CurrentPlacement();
    const int flags = gflags, ep = EnPassantSq, fifty = FiftyMoves;
    // Held as a std::string because the last check asks for the text again: comparing two char
    // pointers would compare addresses, not characters.
    const std::string shown = ShowFENPosition();
    // AnySide, since the loaded position may have a king that can be taken, which Strict would
    // refuse.
    const FenResult again = LoadFEN(shown.c_str(), FenRule::AnySide);
    Require(again.ok, "the engine's own FEN text loads");
    Require(again.side_to_move == side, "the side to move survives a round trip");
    Require(CurrentPlacement() == loaded, "the placement survives a round trip");
    Require(EnPassantSq == ep && FiftyMoves == fifty, "e.p. square and clock survive");
    Require(gflags == flags, "the castling bits survive a round trip");
    Require(shown == ShowFENPosition(), "the text survives a round trip");

    ExerciseMoves();
    return 0;
}
