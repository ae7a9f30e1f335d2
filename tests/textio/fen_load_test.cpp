// The interface loader: bad text changes nothing, castling and en-passant fields
// are honoured, and what ShowFENPosition writes loads back to the same position.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "movegen/movegen.h"
#include "movegen/perft.h"
#include "position/position.h"
#include "shell/gamemoves.h"
#include "tests/support/engine.h"
#include "tests/support/fatal.h"
#include "textio/fen.h"
#include "textio/notation.h"

namespace {

// Everything a load writes: the position, the stacks, the keys, the game state.
struct GameState {
    Snapshot position;
    std::vector<mv_st> moves;
    std::vector<cs_st> status;
    // Plain copies of the globals that LoadFEN may write besides the board and the stacks, so that
    // a refused load which touched just one of them is noticed.
    int fifty, lone_king, not_start, half_moves, side_to_move, setup_full_move, setup_side;
    std::string line;
    MOVE player_move;
    // The first index is the colour, 0 for White and 1 for Black; the rest has the shape of
    // W_Killers and B_Killers, since Take copies by the size of the source.
    MOVE killers[2][2][48];
    // The last index is a board number, and h8, the highest square, is 98.
    int history[2][6][99];

    static GameState Take() {
        GameState g;
        g.position = TakeSnapshot();
        // The top entry is in use, hence the + 1: after four moves from the start, five entries
        // are kept. What lies above the top is left over from earlier play and is not compared.
        g.moves.assign(move_stack, move_stack + mv_stack_p + 1);
        g.status.assign(cstack, cstack + cst_p + 1);
        g.fifty = FiftyMoves;
        g.lone_king = LoneKingReachedEdge;
        g.not_start = NotStartingPosition;
        g.half_moves = HalfMovesPlayed;
        g.side_to_move = side;
        g.setup_full_move = SetupFullMove;
        g.setup_side = SetupSide;
        g.line = CurrentLine;
        g.player_move = PlayerMove;
        std::memcpy(g.killers[0], W_Killers, sizeof W_Killers);
        std::memcpy(g.killers[1], B_Killers, sizeof B_Killers);
        std::memcpy(g.history[0], W_history, sizeof W_history);
        std::memcpy(g.history[1], B_history, sizeof B_history);
        return g;
    }

    // The sizes are compared before the bytes, so memcmp never runs past the shorter vector.
    // PlayerMove is compared by SameMove, while the stacks, killers and history must match byte
    // for byte.
    bool operator==(const GameState& o) const {
        return position == o.position && moves.size() == o.moves.size() &&
               std::memcmp(moves.data(), o.moves.data(), moves.size() * sizeof(mv_st)) == 0 &&
               status.size() == o.status.size() &&
               std::memcmp(status.data(), o.status.data(), status.size() * sizeof(cs_st)) == 0 &&
               fifty == o.fifty && lone_king == o.lone_king && not_start == o.not_start &&
               half_moves == o.half_moves && side_to_move == o.side_to_move && line == o.line &&
               setup_full_move == o.setup_full_move && setup_side == o.setup_side &&
               SameMove(player_move, o.player_move) &&
               std::memcmp(killers, o.killers, sizeof killers) == 0 &&
               std::memcmp(history, o.history, sizeof history) == 0;
    }
};

// A game under way, with an en-passant square, a record, killers and history.
void GameUnderWay() {
    // The moves are 1. e4 Nf6 2. e5 d5, which leave White to move with an en-passant capture open.
    // They are also recorded in the line, as a front end would do, so the record is not empty
    // either.
    ResetEngine();
    for (const char* text : {"e2e4", "g8f6", "e4e5", "d7d5"}) {
        const MOVE m = PlayText(text);
        AddMoveToLine(m.from, m.to);
    }
    // From here on, values are planted that the moves alone would not leave, so that a load which
    // clears or overwrites them shows up in the comparison.
    ++FiftyMoves;
    // Squares are numbered 10 * (rank + 1) + file, so 84 to 64 is d7 to d5, and 22 to 43 in the
    // killer below is b1 to c3.
    PlayerMove = MakeMoveRecord(BPAWN, 84, 64);
    W_Killers[0][3] = MakeMoveRecord(1, 22, 43);
    B_history[1][55] = 77;
    ASSERT_EQ(EnPassantSq, 74); // d6, for e5xd6
    ASSERT_EQ(PositionInconsistency(), "");
}

// A text that must be refused, with the whole error expected; the messages are compared for
// equality, so a change of wording in the loader has to be made here too.
struct BadFen {
    const char* fen;
    const char* message;
};

class BadFens : public ::testing::TestWithParam<BadFen> {};

TEST_P(BadFens, ReturnTheMessageAndLeaveEverythingAsItWas) {
    GameUnderWay();
    // Taken after the game is set up and before the load, so that it holds the planted values.
    const GameState before = GameState::Take();
    const FenResult r = LoadFEN(GetParam().fen);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, GetParam().message);
    EXPECT_TRUE(GameState::Take() == before);
    EXPECT_EQ(PositionInconsistency(), "");

    // The fatal path gives the same message, and its load changes nothing either
    // (a side not to move in check is left to its callers).
    if (std::strstr(GetParam().message, "not to move") == nullptr) {
        // LoadFENPosition reports through the fatal-error handler instead of a result, and an
        // empty string here would mean that it had accepted the text. The lambda needs no capture
        // because GetParam is static.
        EXPECT_EQ(FatalMessageOf([] { LoadFENPosition(GetParam().fen); }), GetParam().message);
        EXPECT_TRUE(GameState::Take() == before);
    }
}

// Each entry becomes a test of its own. A text with several faults gets the message of the check
// that fails first: a rank overfull with kings is reported for its length, not its kings. Fields
// are taken strictly in order, so in "w 0 1" the 0 is read as the castling field and in "w - 0 1"
// as the en-passant field. Piece limits depend on the pawns: beside eight of them nothing can have
// been promoted, so two queens or three rooks, bishops or knights are already too many.
INSTANTIATE_TEST_SUITE_P(
    Messages, BadFens,
    ::testing::Values(
        BadFen{"4k3/8/8/8/8/8/8/8/4K3 w - - 0 1",
               "Illegal Position in FEN format. Too many ranks."},
        BadFen{"4k3/8/8/8/8/8/4K3 w - - 0 1", "Illegal Position in FEN format. Too few ranks."},
        BadFen{"4k3/8/8/8/8/8/8/4K2 w - - 0 1",
               "Illegal Position in FEN format. Too few squares in a rank."},
        BadFen{"4k3/7/8/8/8/8/8/4K3 w - - 0 1",
               "Illegal Position in FEN format. Too few squares in a rank."},
        BadFen{"4k3/8/8/8/8/8/8/4K4 w - - 0 1",
               "Illegal Position in FEN format. Too many squares in a rank."},
        BadFen{"4k3/8/8/8/8/8/8/4K3R w - - 0 1",
               "Illegal Position in FEN format. Too many squares in a rank."},
        BadFen{"4k3/8/8/8/8/8/8/4K2X w - - 0 1",
               "Illegal Position in FEN format. Space not available."},
        BadFen{"4k3/8/8/8/8/8/8/4K3", "Illegal Position in FEN format. Space not available."},
        BadFen{"", "Illegal Position in FEN format. Space not available."},
        BadFen{"startpos", "Illegal Position in FEN format. Space not available."},
        BadFen{"garbage in, garbage out", "Illegal Position in FEN format. Space not available."},
        BadFen{" 4k3/8/8/8/8/8/8/4K3 w", "Illegal Position in FEN format. Too few ranks."},
        BadFen{"4k3/8/8/8/8/8/8/8 w - - 0 1", "Illegal Position. King(s) missing"},
        BadFen{"4k3/8/8/8/8/8/8/3KK3 w - - 0 1", "Illegal Position. Too many white kings."},
        BadFen{"4k3/8/8/8/8/8/8/3pK3 w - - 0 1", "Illegal black pawn"},
        BadFen{"3Pk3/8/8/8/8/8/8/4K3 w - - 0 1", "Illegal White pawn"},
        BadFen{"4k3/8/8/8/8/8/PPPPPPPP/QQQQK3 w - - 0 1",
               "Illegal Position. Too many white queens."},
        BadFen{"4k3/8/8/8/8/8/8/4K3 W - - 0 1",
               "Illegal Position in FEN format. Side to move must be w or b."},
        BadFen{"4k3/8/8/8/8/8/8/4K3 white",
               "Illegal Position in FEN format. Side to move must be w or b."},
        BadFen{"4k3/8/8/8/8/8/8/4K3 w KX - 0 1",
               "Illegal Position in FEN format. Bad castling field."},
        BadFen{"4k3/8/8/8/8/8/8/4K3 w 0 1", "Illegal Position in FEN format. Bad castling field."},
        BadFen{"4k3/8/8/8/8/8/8/4K3 w - e9 0 1",
               "Illegal Position in FEN format. Bad en passant field."},
        BadFen{"4k3/8/8/8/8/8/8/4K3 w - 0 1",
               "Illegal Position in FEN format. Bad en passant field."},
        BadFen{"4k3/8/8/8/8/8/8/4K3 w - - x 1",
               "Illegal Position in FEN format. Bad move counter."},
        BadFen{"4k3/8/8/8/8/8/8/4K3 w - - 0 -1",
               "Illegal Position in FEN format. Bad move counter."},
        BadFen{"4k3/8/8/8/8/8/4R3/4K3 w - - 0 1",
               "Illegal Position. The side not to move is in check."},
        BadFen{"4k2k/8/8/8/8/8/8/4K3 w - - 0 1", "Illegal Position. Too many black kings."},
        BadFen{"P3k3/8/8/8/8/8/8/4K3 w - - 0 1", "Illegal White pawn"},
        BadFen{"4k3/8/8/8/8/8/8/4K2p w - - 0 1", "Illegal black pawn"},
        BadFen{"4k3/8/8/8/8/8/PPPPPPPP/P3K3 w - - 0 1", "Illegal White pawn"},
        BadFen{"4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1", "Illegal Position. Too many white pawns."},
        BadFen{"4k3/pppppppp/p7/8/8/8/8/4K3 w - - 0 1", "Illegal Position. Too many black pawns."},
        BadFen{"4k3/8/8/8/8/PPPPPPPP/NNN5/4K3 w - - 0 1",
               "Illegal Position. Too many white knights."},
        BadFen{"4k3/8/8/8/8/PPPPPPPP/QQ6/4K3 w - - 0 1",
               "Illegal Position. Too many white queens."},
        BadFen{"4k3/8/8/8/8/PPPPPPPP/RRR5/4K3 w - - 0 1",
               "Illegal Position. Too many white rooks."},
        BadFen{"4k3/8/8/8/8/PPPPPPPP/BBB5/4K3 w - - 0 1",
               "Illegal Position. Too many white bishops."},
        BadFen{"4k3/pppppppp/qq6/8/8/8/8/4K3 w - - 0 1",
               "Illegal Position. Too many black queens."},
        BadFen{"4k3/pppppppp/rrr5/8/8/8/8/4K3 w - - 0 1",
               "Illegal Position. Too many black rooks."},
        BadFen{"4k3/pppppppp/bbb5/8/8/8/8/4K3 w - - 0 1",
               "Illegal Position. Too many black bishops."},
        BadFen{"4k3/pppppppp/nnn5/8/8/8/8/4K3 w - - 0 1",
               "Illegal Position. Too many black knights."},
        BadFen{"4k3/8/8/8/8/8/8/4K3x w - - 0 1",
               "Illegal Position in FEN format. Space not available."},
        BadFen{"4k3/8/0/8/8/8/8/4K3 w - - 0 1",
               "Illegal Position in FEN format. Space not available."},
        BadFen{"4k3/8/8/8/8/8/8/4K3KKKKKKKKKKKKKKKK w - - 0 1",
               "Illegal Position in FEN format. Too many squares in a rank."},
        BadFen{"4k3/8/8/8/8/8/8/4K388888888 w - - 0 1",
               "Illegal Position in FEN format. Too many squares in a rank."},
        BadFen{"4k3/8/8/8/8/8/8/8/8/8/8/4K3 w - - 0 1",
               "Illegal Position in FEN format. Too many ranks."},
        BadFen{"4k3/8/8/8/8/8/8/4K3 x - - 0 1",
               "Illegal Position in FEN format. Side to move must be w or b."}));

// Every attacker: the side to move could take the king of the other side.
TEST(FenLoad, TheKingOfTheSideNotToMoveMustNotBeInCheck) {
    // can_be_taken is about the king of the side that is not to move. The same placement can
    // therefore appear twice with different answers, as the pawn on d2 does with Black and then
    // White to move.
    struct Case {
        const char* fen;
        bool can_be_taken;
    };
    const Case cases[] = {
        {"4k3/3P4/8/8/8/8/8/4K3 w - - 0 1", true},   // pawn
        {"4k3/5P2/8/8/8/8/8/4K3 w - - 0 1", true},   // pawn, other side
        {"4k3/4P3/8/8/8/8/8/4K3 w - - 0 1", false},  // pawn in front
        {"4k3/8/8/8/8/8/3p4/4K3 b - - 0 1", true},   // black pawn
        {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", false},  // it is White's turn: fine
        {"4k3/8/5N2/8/8/8/8/4K3 w - - 0 1", true},   // knight
        {"4k3/8/8/8/B7/8/8/4K3 w - - 0 1", true},    // bishop
        {"4k3/8/8/1p6/B7/8/8/4K3 w - - 0 1", false}, // blocked
        {"R3k3/8/8/8/8/8/8/4K3 w - - 0 1", true},    // rook
        {"4k3/8/8/8/8/8/8/Q3K3 w - - 0 1", false},   // queen, not on a line
        {"4k3/8/8/8/Q7/8/8/4K3 w - - 0 1", true},    // queen on the diagonal
        {"8/8/8/8/8/8/8/3kK3 w - - 0 1", true},      // kings side by side
        {"8/8/8/8/8/8/8/3kK3 b - - 0 1", true},
        {"4k3/8/8/8/8/8/8/4K2r b - - 0 1", true},  // black rook, Black to move
        {"4k3/8/8/8/8/8/8/4K2r w - - 0 1", false}, // White in check, White to move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        ResetEngine();
        FenPosition pos;
        // ParseFEN only fills the description and accepts these positions; the check on the king
        // is a separate question asked of that description.
        ASSERT_TRUE(ParseFEN(c.fen, &pos).ok);
        EXPECT_EQ(FenKingCanBeTaken(pos), c.can_be_taken);
        // Without a rule argument LoadFEN refuses a king that can be taken, so its result must be
        // the exact opposite of the flag.
        const FenResult strict = LoadFEN(c.fen);
        EXPECT_EQ(strict.ok, !c.can_be_taken);
        // AnySide loads it, and the board agrees with the description.
        ResetEngine();
        const FenResult any = LoadFEN(c.fen, FenRule::AnySide);
        ASSERT_TRUE(any.ok);
        // LoadFEN leaves side alone and KingCanBeTaken has no parameter, so the side must be set
        // before asking.
        side = any.side_to_move;
        EXPECT_EQ(KingCanBeTaken(), c.can_be_taken);
        EXPECT_EQ(PositionInconsistency(), "");
    }
    // Never in the positions of the perft file, nor in their twins.
    for (const PerftCase& c : LoadPerftCases()) {
        // Guards against false alarms: these are ordinary positions, and a check that was too
        // eager would refuse them.
        FenPosition pos;
        ASSERT_TRUE(ParseFEN(c.fen.c_str(), &pos).ok) << c.fen;
        EXPECT_FALSE(FenKingCanBeTaken(pos)) << c.fen;
    }
}

TEST(FenLoad, AGoodLoadReplacesTheGameAndReportsTheSide) {
    GameUnderWay();
    // The text differs from the game under way in everything checked below: Black is to move,
    // there is no en-passant square, and the counter is 12.
    const FenResult r = LoadFEN("4k3/8/8/8/8/8/8/4K3 b - - 12 40");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.side_to_move, BLACK);
    // Four half-moves were played, so White was to move before the load; still finding WHITE after
    // a text with Black to move shows that LoadFEN did not write it.
    EXPECT_EQ(side, WHITE); // the caller sets it
    // Both stacks start again at entry 0, so moves made before the load can no longer be taken
    // back.
    EXPECT_EQ(mv_stack_p, 0);
    EXPECT_EQ(cst_p, 0);
    EXPECT_EQ(EnPassantSq, 0);
    EXPECT_EQ(FiftyMoves, 12);
    // The record counts moves played since the set-up; the full-move number 40 in the text does
    // not enter into it.
    EXPECT_EQ(HalfMovesPlayed, 0);
    EXPECT_STREQ(CurrentLine, "");
    // A set-up position counts as outside the opening book, so IsBookLine does not look it up.
    EXPECT_EQ(NotStartingPosition, 1);
    EXPECT_TRUE(IsNoMove(PlayerMove));
    EXPECT_EQ(PositionInconsistency(), "");
}

TEST(FenLoad, SideAndCountersAreRead) {
    struct Case {
        const char* fen;
        int side, fifty;
    };
    // Fields may be left off from the end: with no side given it is White's move, and with no
    // counter it is 0. The blank after the placement is still required. Counters above 100 are
    // held at 100, among them the number of twenty digits, which would not fit in 64 bits.
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 ", WHITE, 0},
        {"4k3/8/8/8/8/8/8/4K3\tb", BLACK, 0},
        {"4k3/8/8/8/8/8/8/4K3 w -", WHITE, 0},
        {"4k3/8/8/8/8/8/8/4K3 b - -", BLACK, 0},
        {"4k3/8/8/8/8/8/8/4K3 w - - 37", WHITE, 37},
        {"4k3/8/8/8/8/8/8/4K3 w - - 99 80", WHITE, 99},
        {"4k3/8/8/8/8/8/8/4K3 w - - 150 80", WHITE, 100}, // held at the draw
        {"4k3/8/8/8/8/8/8/4K3 w - - 99999999999999999999 1", WHITE, 100},
        {"4k3/8/8/8/8/8/8/4K3 b - - 3 1 anything after", BLACK, 3}, // ignored
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1\r\n", WHITE, 0},
        {"4k3/8/8/8/8/8/8/4K3\n", WHITE, 0}, // any blank ends the placement
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        // Puts the counter and the side back, so a case cannot pass on what the one before it
        // left.
        ResetEngine();
        const FenResult r = LoadFEN(c.fen);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.side_to_move, c.side);
        EXPECT_EQ(FiftyMoves, c.fifty);
    }
}

// Counts from Stockfish's "go perft" on the same texts.
struct CountCase {
    const char* fen;
    std::vector<unsigned long long> counts; // depth 1, 2, 3
};

// Entry d - 1 holds the count for depth d. SetupFen loads through LoadFENPosition, so a text that
// is refused ends in a fatal error here and not in a failed expectation.
void ExpectCounts(const std::vector<CountCase>& cases) {
    for (const CountCase& c : cases) {
        for (std::size_t d = 1; d <= c.counts.size(); ++d) {
            // Loaded afresh for each depth, so a fault in the take-backs of one search cannot
            // spoil the next count.
            SetupFen(c.fen);
            EXPECT_EQ(Perft(static_cast<int>(d)), c.counts[d - 1]) << c.fen << " depth " << d;
            // Asked after the search, so it covers the take-backs of Perft as well as the load.
            EXPECT_EQ(PositionInconsistency(), "") << c.fen;
        }
    }
}

TEST(FenLoad, CastlingFieldGivesTheRights) {
    // The first number shows the rights directly. With both castlings White has 26 moves, with one
    // 25 and with none 24. With the rook on a1 alone there are 16: five king moves, ten rook moves
    // and one castling. With the king on d1 there are 24, five for the king, nine and ten for the
    // rooks, and no castling whatever the field says. Black's rights show from the second depth
    // on.
    ExpectCounts({
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {26, 568, 13744}},
        {"r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1", {26, 568, 13744}}, // Shredder letters
        {"r3k2r/8/8/8/8/8/8/R3K2R w", {26, 568, 13744}},            // no field: placement
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", {25, 525, 12647}},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Qk - 0 1", {25, 525, 12619}},
        {"r3k2r/8/8/8/8/8/8/R3K2R b Qk - 0 1", {25, 525, 12647}},
        {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", {24, 482, 11522}},
        {"r3k2r/8/8/8/8/8/8/R3K2R b - - 0 1", {24, 482, 11522}},
        // A right whose rook or king is not at home does not exist.
        {"r3k2r/8/8/8/8/8/8/R3K3 w KQkq - 0 1", {16, 362, 5628}},
        {"r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1", {24, 503, 11564}},
    });
}

TEST(FenLoad, CastlingBitsFollowFieldAndPlacement) {
    struct Case {
        const char* fen;
        // The bits record what has moved, so 0 means that all four rights exist and a letter
        // missing from the field sets the bit of its rook. "Kq" lacks Q and k, which marks the
        // rooks of a1 and h8.
        int flags; // bits 0x001..0x080
    };
    const Case cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1",
         W_ROOK_A1_MOVED | W_ROOK_H1_MOVED | B_ROOK_A8_MOVED | B_ROOK_H8_MOVED},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", W_ROOK_A1_MOVED | B_ROOK_H8_MOVED},
        {"r3k3/8/8/8/8/8/8/R3K2R w KQkq - 0 1", B_ROOK_H8_MOVED},
        // A king away from home: moved and castled as in play, rooks by placement,
        // the same bits as without the field.
        {"r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1", W_KING_MOVED | W_CASTLED},
        {"r3k2r/8/8/8/8/8/8/R2K3R w kq - 0 1", W_KING_MOVED | W_CASTLED},
        {"r3k2r/8/8/8/8/8/8/R2K3R w", W_KING_MOVED | W_CASTLED},
        {"4k3/8/8/8/8/8/8/R3K3 w", W_ROOK_H1_MOVED | B_ROOK_A8_MOVED | B_ROOK_H8_MOVED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        SetupFen(c.fen);
        // Only the low eight bits are compared; whatever else gflags holds does not matter here.
        EXPECT_EQ(gflags & 0xFF, c.flags);
    }
}

TEST(FenLoad, EnPassantFieldEnablesTheCapture) {
    // The first two pairs differ only in the field, and the capture adds one move: 30 against 29,
    // then 31 against 30. In the position with the king on a5, b5xc6 would take both pawns off the
    // rank and open it to the rook on h5, so just three king moves and b5b6 remain. The queen on
    // h4 forbids e4xd3 in the same way. In the last position nothing stands on the rank, and the
    // capture is among the 9.
    ExpectCounts({
        {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", {30, 865, 25743}},
        {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", {29, 834, 24743}},
        {"rnbqkbnr/ppppp1pp/8/4Pp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 1", {31, 568, 17573}},
        {"rnbqkbnr/ppppp1pp/8/4Pp2/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1", {30, 547, 16916}},
        // The capture would expose the king along the rank, or is the only escape.
        {"8/8/8/KPp4r/8/8/8/4k3 w - c6 0 1", {4, 68, 317}},
        {"8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1", {6, 136, 863}},
        {"8/8/8/8/1k1Pp3/8/8/4K3 b - d3 0 1", {9, 49, 359}},
    });

    struct Case {
        const char* fen;
        // The board number of the square, 45 for e3 and 76 for f6, or 0 when the field is ignored.
        int ep;
    };
    const Case cases[] = {
        {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 45},
        {"rnbqkbnr/ppppp1pp/8/4Pp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 1", 76},
        // Squares that make no sense are ignored: no pawn to take with, the wrong
        // rank for the side to move, no pawn that double-stepped, an occupied
        // square, a start square that is not empty.
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 0},
        {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR w KQkq e3 0 1", 0},
        {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq d3 0 1", 0},
        {"rnbqkbnr/ppp1pppp/8/8/3pP3/4N3/PPPP1PPP/RNBQKB1R b KQkq e3 0 1", 0},
        {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPPBPPP/RNBQK1NR b KQkq e3 0 1", 0},
        {"4k3/8/8/8/8/8/8/4K3 w - a1 0 1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        SetupFen(c.fen);
        EXPECT_EQ(EnPassantSq, c.ep);
        EXPECT_EQ(PositionInconsistency(), ""); // the key holds the square
        // Only the first two cases keep a square. White's capture there is e5f6 and Black's d4e3,
        // so the side to move picks the text.
        if (c.ep) {
            MOVE m{};
            ASSERT_TRUE(ParsePlayerMove(side == WHITE ? "e5f6" : "d4e3", &m, 0));
            // Having the square set is not enough; the capture must also pass as a legal move of
            // the game.
            EXPECT_TRUE(IsLegalGameMove(m));
        }
    }
}

// The position set up from FEN has the key of the same position reached by play.
TEST(FenLoad, SetUpKeyEqualsTheKeyReachedByPlay) {
    // Black's pawn on d4 stands ready to take, so e2e4 leaves an en-passant square, and both keys
    // have to account for it.
    SetupFen("rnbqkbnr/ppp1pppp/8/8/3p4/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    PlayText("e2e4");
    // Read before the load, which starts the stack again: the played key is in the top entry, the
    // key of the set-up position in entry 0.
    const uint64_t played = move_stack[mv_stack_p].hash_key;
    const int ep = EnPassantSq;
    ASSERT_EQ(LoadFEN("rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1").ok, true);
    EXPECT_EQ(EnPassantSq, ep);
    EXPECT_EQ(move_stack[0].hash_key, played);
}

// What ShowFENPosition writes in any position of a game loads back to a position
// with the same moves below it: placement, side, rights and en-passant square.
TEST(FenLoad, ShownTextLoadsBackToTheSamePosition) {
    // A fixed seed makes the games the same on every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    const char* starts[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
    };
    int checked = 0;
    for (const char* start : starts) {
        for (int game = 0; game < 6; ++game) {
            std::vector<std::string> line;
            for (int ply = 0; ply < 30; ++ply) {
                // The load further down replaces the game, so each ply starts again from the first
                // position and replays the line. This way the text is always written from a
                // position reached by play, with its stacks filled.
                SetupFen(start);
                for (const std::string& t : line) PlayText(t);
                const std::string shown = ShowFENPosition();
                // The text and the count both belong to the played position and must be taken
                // before LoadFEN overwrites it.
                const uint64_t below = Perft(2);
                MOVE list[MOVE_LIST_SIZE];
                const int n = LegalMoves(list);
                // Mate or stalemate ends this game early; the loop goes on with the next one.
                if (n == 0) break;
                // The next move is drawn while its position is still on the board, and kept as
                // text so that it can be replayed after the load.
                const std::string next = TranslateMoves(&list[random() % n]);

                // Saved because side is about to be overwritten with what the text says.
                const int played_side = side;
                const FenResult r = LoadFEN(shown.c_str());
                ASSERT_TRUE(r.ok) << shown << ": " << r.error;
                side = r.side_to_move;
                EXPECT_EQ(side, played_side) << shown;
                // Two half-moves deep, a lost castling right or en-passant square can change the
                // count even where the placement agrees.
                EXPECT_EQ(Perft(2), below) << shown;
                EXPECT_EQ(ShowFENPosition(), shown);
                EXPECT_EQ(PositionInconsistency(), "");
                ++checked;
                line.push_back(next);
            }
        }
    }
    // Three starts, six games and thirty plies give at most 540 positions; the bound makes sure
    // that early ends have not left the loop with little to check.
    EXPECT_GT(checked, 400);
}

} // namespace
