#include <gtest/gtest.h>

#include <sstream>

#include "movegen/movegen.h"
#include "position/position.h"
#include "tests/support/engine.h"
#include "textio/notation.h"

namespace {

// Plays each move of a line, checking after every make and every take-back that
// the position agrees with itself and that take-back restores it exactly.
void PlayCheckingEachStep(const std::string& fen, const std::string& moves) {
    if (fen.empty())
        ResetEngine();
    else
        SetupFen(fen);
    ASSERT_EQ(PositionInconsistency(), "");
    std::istringstream in(moves);
    std::string text;
    while (in >> text) {
        Snapshot before = TakeSnapshot();
        PlayText(text);
        ASSERT_EQ(PositionInconsistency(), "") << "after " << text;
        mv_st made = move_stack[mv_stack_p];
        TakeBack();
        ASSERT_EQ(PositionInconsistency(), "") << "after taking back " << text;
        ASSERT_TRUE(TakeSnapshot() == before) << "take-back of " << text;
        PlayText(text);
        // Making the same move again yields the same entry.
        ASSERT_EQ(move_stack[mv_stack_p].hash_key, made.hash_key);
        ASSERT_EQ(move_stack[mv_stack_p].pawn_key, made.pawn_key);
        ASSERT_EQ(move_stack[mv_stack_p].material, made.material);
    }
}

TEST(MakeMove, LongLinesKeepKeysAndListsExact) {
    struct Line {
        const char* fen;
        const char* moves;
    };
    const Line lines[] = {
        // Castling both sides for both colours, en passant, captures.
        {"", "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1 f8c5 d2d4 e5d4 e4e5 d7d5 e5d6 d8d6 b1c3 c8e6 "
             "c1f4 e8c8 c4e6 f7e6 f4d6 d8d6 c3b5 d6d7 f3d4 c6d4 d1d4 c5d4"},
        // Promotions with and without capture; rook captured on its corner.
        {"r3k2r/1P4P1/8/8/8/8/1p4p1/R3K2R w KQkq - 0 1",
         "b7a8q g2h1r a8b8 h1g1 g7h8n b2a1b e1e2 a1c3 b8b4 g1e1"},
        {"r3k2r/1P4P1/8/8/8/8/1p4p1/R3K2R w KQkq - 0 1", "e1c1 e8g8 g7f8r g8f8 b7b8b b2b1q"},
        // Black en passant and the king walking to g1 beside its rook.
        {"4k3/8/8/8/1p6/8/P4PK1/5R2 w - - 0 1", "a2a4 b4a3 g2h1 e8d8 h1g1 d8e8 g1h2 a3a2"},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.moves);
        PlayCheckingEachStep(line.fen, line.moves);
    }
}

TEST(MakeMove, EnPassantSquareOnlyWithAnEnemyPawnBeside) {
    ResetEngine();
    PlayText("e2e4");
    EXPECT_EQ(EnPassantSq, 0);
    PlayLine("g8f6 e4e5 d7d5");
    EXPECT_EQ(EnPassantSq, 74);
    PIECE* d5pawn = board[64];
    Snapshot before = TakeSnapshot();
    PlayText("e5d6");
    EXPECT_EQ(move_stack[mv_stack_p].captured, d5pawn);
    EXPECT_EQ(move_stack[mv_stack_p].cap_sq, 64);
    EXPECT_EQ(board[64], &empty_p);
    TakeBack();
    EXPECT_TRUE(TakeSnapshot() == before);
    EXPECT_EQ(board[64], d5pawn);
}

TEST(MakeMove, CastlingMovesTheRookAndSetsItsBits) {
    SetupFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    Snapshot before = TakeSnapshot();
    PlayText("e1g1");
    EXPECT_EQ(board[26]->type, WROOK);
    EXPECT_EQ(board[28], &empty_p);
    EXPECT_EQ(move_stack[mv_stack_p].kind, MV_CASTLE);
    EXPECT_EQ(gflags & (W_KING_MOVED | W_ROOK_H1_MOVED | W_CASTLED),
              W_KING_MOVED | W_ROOK_H1_MOVED | W_CASTLED);
    EXPECT_EQ(gflags & W_ROOK_A1_MOVED, 0);
    TakeBack();
    EXPECT_TRUE(TakeSnapshot() == before);

    PlayText("e1c1");
    EXPECT_EQ(board[24]->type, WROOK);
    EXPECT_EQ(gflags & (W_ROOK_A1_MOVED | W_CASTLED), W_ROOK_A1_MOVED | W_CASTLED);
    PlayText("e8c8");
    EXPECT_EQ(board[94]->type, BROOK);
    EXPECT_EQ(gflags & (B_KING_MOVED | B_ROOK_A8_MOVED | B_CASTLED | BLACK_MOVED_LAST),
              B_KING_MOVED | B_ROOK_A8_MOVED | B_CASTLED | BLACK_MOVED_LAST);
    EXPECT_EQ(PositionInconsistency(), "");
}

TEST(MakeMove, KingStepBesideItsRookCountsAsCastled) {
    SetupFen("4k3/8/8/8/8/8/8/4KR2 w - - 0 1");
    PlayLine("e1f2 e8d8");
    EXPECT_FALSE(gflags & W_CASTLED);
    PlayText("f2g1");
    EXPECT_TRUE(gflags & W_CASTLED);
    // With h1 occupied the king is not tucked behind its rook.
    SetupFen("4k3/8/8/8/8/8/8/4KR1N w - - 0 1");
    PlayLine("e1f2 e8d8 f2g1");
    EXPECT_FALSE(gflags & W_CASTLED);
}

TEST(MakeMove, PromotionAndItsTakeBack) {
    SetupFen("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    PIECE* pawn = board[81];
    PlayText("a7a8q");
    EXPECT_EQ(pawn->type, WQUEEN);
    EXPECT_EQ(move_stack[mv_stack_p].kind, MV_PROMOTION);
    EXPECT_EQ(move_stack[mv_stack_p].material, 920);
    TakeBack();
    EXPECT_EQ(pawn->type, WPAWN);
    EXPECT_EQ(board[81], pawn);
}

// A rook taken on its corner takes its castling right with it: another rook
// that later reaches the corner may not castle, and the key is the one of the
// same position set up from FEN. (The right used to stay until a rook moved off
// the corner.)
TEST(MakeMove, RookTakenOnItsCornerEndsThatCastling) {
    SetupFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    PlayText("a1a8");
    EXPECT_TRUE(gflags & W_ROOK_A1_MOVED);
    EXPECT_TRUE(gflags & B_ROOK_A8_MOVED);
    EXPECT_FALSE(gflags & B_ROOK_H8_MOVED);

    SetupFen("r3k3/7r/8/8/8/8/6B1/4K3 w q - 0 1");
    PlayLine("g2a8 h7a7 e1d1 a7a8 d1e1");
    MOVE list[MOVE_LIST_SIZE];
    const int count = FindAllBlackMoves(list, -1);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) EXPECT_NE(std::string(TranslateMoves(&list[i])), "e8c8");
    const uint64_t played = move_stack[mv_stack_p].hash_key;
    SetupFen("r3k3/8/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_EQ(move_stack[0].hash_key, played);
}

TEST(MakeMove, TryMoveLeavesListsAndStatusUntouched) {
    SetupFen("4k3/8/8/3p4/4N3/8/8/4K3 w - - 0 1"); // knight on e4 (55)
    Snapshot before = TakeSnapshot();
    MOVE m = MakeMoveRecord(1, 55, 64); // Nxd5
    TryMove(&m);
    EXPECT_EQ(board[64]->type, WKNIGHT);
    EXPECT_EQ(gflags, before.gflags);
    RetractLastMove();
    EXPECT_TRUE(TakeSnapshot() == before);
}

TEST(UpdateGameCounters, FiftyMoveCounterAndLoneKing) {
    ResetEngine();
    FiftyMoves = 7;
    MOVE m{};
    ParsePlayerMove("g1f3", &m, 0);
    UpdateGameCounters(&m);
    EXPECT_EQ(FiftyMoves, 8);
    ParsePlayerMove("e2e4", &m, 0);
    UpdateGameCounters(&m);
    EXPECT_EQ(FiftyMoves, 0);

    SetupFen("4k3/8/8/8/8/8/8/3QK3 w - - 0 1");
    ParsePlayerMove("d1d2", &m, 0);
    UpdateGameCounters(&m);
    EXPECT_EQ(LoneKingReachedEdge, 1); // the black king stands on the eighth rank
    SetupFen("8/8/4k3/8/8/8/8/3QK3 w - - 0 1");
    UpdateGameCounters(&m);
    EXPECT_EQ(LoneKingReachedEdge, 0);
}

TEST(Stacks, AGameCanFillItsShareOfTheStacksWithoutOverrun) {
    ResetEngine();
    const char* shuffle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    int n = 0;
    while (!GameStacksFull()) PlayText(shuffle[n++ % 4]);
    EXPECT_EQ(mv_stack_p, MAX_GAME_MOVES);
    EXPECT_LT(mv_stack_p + SEARCH_STACK_RESERVE, STACK_SIZE);
    EXPECT_EQ(PositionInconsistency(), "");
    EXPECT_EQ(CheckForDraw(), 1);
}

} // namespace
