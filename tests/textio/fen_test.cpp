#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "position/position.h"
#include "tests/support/engine.h"
#include "textio/fen.h"

namespace {

TEST(Fen, StartPositionTextLikeStartingPositionButBookOff) {
    SetupFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(side, WHITE);
    EXPECT_EQ(gflags & 0xFF, 0);
    EXPECT_EQ(NotStartingPosition, 1);
    EXPECT_EQ(PositionInconsistency(), "");
}

TEST(Fen, WithoutACastlingFieldRightsComeFromPlacement) {
    SetupFen("r3k2r/8/8/8/8/8/8/R3K2R w");
    EXPECT_EQ(gflags & 0xFF, 0);
    SetupFen("r3k2r/8/8/8/8/8/8/R2K3R w");
    EXPECT_EQ(gflags & (W_KING_MOVED | W_CASTLED), W_KING_MOVED | W_CASTLED);
    EXPECT_EQ(gflags & (B_KING_MOVED | B_CASTLED), 0);
    SetupFen("4k2r/8/8/8/8/8/8/R3K3 w");
    EXPECT_EQ(gflags & (W_ROOK_H1_MOVED | B_ROOK_A8_MOVED), W_ROOK_H1_MOVED | B_ROOK_A8_MOVED);
    EXPECT_EQ(gflags & (W_ROOK_A1_MOVED | B_ROOK_H8_MOVED), 0);
}

TEST(Fen, ACastlingFieldLimitsTheRights) {
    SetupFen("r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1");
    EXPECT_EQ(gflags & 0xFF, W_ROOK_A1_MOVED | W_ROOK_H1_MOVED | B_ROOK_A8_MOVED | B_ROOK_H8_MOVED);
    SetupFen("r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1");
    EXPECT_EQ(gflags & (W_KING_MOVED | W_CASTLED), W_KING_MOVED | W_CASTLED);
    EXPECT_EQ(gflags & (B_KING_MOVED | B_CASTLED), 0);
}

TEST(Fen, ReadsEnPassantCountersAndTheSide) {
    SetupFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    EXPECT_EQ(EnPassantSq, 0); // no black pawn could take
    EXPECT_EQ(side, BLACK);
    SetupFen("rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 4 1");
    EXPECT_EQ(EnPassantSq, 45);
    EXPECT_EQ(FiftyMoves, 4);
    SetupFen("4k3/8/8/8/8/8/8/4K3 ");
    EXPECT_EQ(side, WHITE); // no side field
}

TEST(Fen, ExtraQueenTakesAPawnRecord) {
    SetupFen("4k3/8/8/8/8/8/QQN5/4K3 w - - 0 1");
    EXPECT_EQ(board[31], &Wpieces[1]);
    EXPECT_EQ(board[32], &Wpieces[8]);
    EXPECT_EQ(Wpieces[8].type, WQUEEN);
    EXPECT_EQ(board[33], &Wpieces[6]);
    EXPECT_EQ(PositionInconsistency(), "");
}

// The file's castling fields give what the placement allows and no en-passant
// square, so every field comes back. The full-move number counts on from the
// set-up's. (It used to be written as 1 always.)
TEST(Fen, ShowFenRoundTripsEveryField) {
    for (const PerftCase& c : LoadPerftCases()) {
        SetupFen(c.fen);
        std::istringstream original(c.fen), shown(ShowFENPosition());
        for (int field = 1; field <= 6; ++field) {
            std::string a, b;
            original >> a;
            shown >> b;
            if (field == 6 && a.empty()) a = "1";
            EXPECT_EQ(b, a) << c.fen << " field " << field;
        }
    }
    SetupFen("rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b Kq e3 17 9");
    EXPECT_STREQ(ShowFENPosition(), "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b Kq e3 17 9");
    PlayLine("g8f6 g1f3");
    EXPECT_STREQ(ShowFENPosition(),
                 "rnbqkb1r/ppp1pppp/5n2/8/3pP3/5N2/PPPP1PPP/RNBQKB1R b Kq - 17 10");
    SetupFen("8/8/8/4k3/8/8/8/4K3 w - - 0 0"); // some writers count from 0
    EXPECT_STREQ(ShowFENPosition(), "8/8/8/4k3/8/8/8/4K3 w - - 0 1");
}

TEST(Fen, ShowFenCastlingFieldListsTheRightsThatExist) {
    ResetEngine();
    EXPECT_STREQ(ShowFENPosition(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    gflags = W_KING_MOVED | B_ROOK_A8_MOVED;
    EXPECT_STREQ(ShowFENPosition(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w k - 0 1");
    gflags = W_ROOK_H1_MOVED | B_KING_MOVED | B_ROOK_H8_MOVED;
    EXPECT_STREQ(ShowFENPosition(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w Q - 0 1");
    gflags = W_CASTLED | B_CASTLED; // the castled bits grant and take nothing
    EXPECT_STREQ(ShowFENPosition(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    gflags = 0;
    // After moves: a rook gone from its square, the en-passant square of play.
    PlayLine("g1f3 d7d5 h1g1 d5d4 e2e4");
    EXPECT_STREQ(ShowFENPosition(),
                 "rnbqkbnr/ppp1pppp/8/8/3pP3/5N2/PPPP1PPP/RNBQKBR1 b Qkq e3 0 3");
}

// Comments and blank lines are skipped, lines are read whole (a line end of
// "\r\n" too, and a line longer than the 127 characters it used to be cut at).
TEST(FenFile, CommentsAndBlankLinesSkippedLastPositionWins) {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/two.fen", "# two positions\n\n4k3/8/8/8/8/8/8/4K3 w - - 0 1\r\n  \n" +
                                    std::string("4k3/8/8/8/8/8/8/3QK3 b - - 0 1") +
                                    std::string(200, ' ') + "\n\n");
    ResetEngine();
    ReadFileFENPosition((dir + "/two.fen").c_str());
    EXPECT_EQ(board[24]->type, WQUEEN);
    EXPECT_EQ(PositionInconsistency(), "");
    ::testing::internal::CaptureStdout();
    ReadFileFENPosition((dir + "/none.fen").c_str());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "No FEN position file.");
    EXPECT_EQ(board[24]->type, WQUEEN); // the position stays
    RunCommand("rm -rf " + dir, nullptr, nullptr);
}

// A blank line in a -p file is skipped (it used to end the program); a bad
// position still does.
TEST(FenFile, ConsoleModeReportsProgressBlankLinesAreSkipped) {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/pos.fen", "\n4k3/8/8/8/8/8/8/4K3 b - - 0 1\n\n");
    WriteFile(dir + "/bad.fen", "4k3/8/8/8/8/8/8/4K3 x - - 0 1\n");
    std::string out, err;
    EXPECT_EQ(RunCommand("cd " + dir + " && echo bye | " TENBY_BINARY " -ppos.fen -x", &out, &err),
              0);
    EXPECT_NE(out.find("Reading FEN position ...\n4k3/8/8/8/8/8/8/4K3 b - - 0 1\nb to move!\n"),
              std::string::npos)
        << out;
    // Through the real program: the message framed by blank lines, exit code 1.
    EXPECT_EQ(RunCommand("cd " + dir + " && echo bye | " TENBY_BINARY " -pbad.fen", &out, &err), 1);
    EXPECT_NE(err.find("\n\nIllegal Position in FEN format. Side to move must be w or b.\n\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(RunCommand("cd " + dir + " && echo bye | " TENBY_BINARY " -p", &out, &err), 0);
    EXPECT_NE(out.find("No FEN position file."), std::string::npos);
    RunCommand("rm -rf " + dir, nullptr, nullptr);
}

} // namespace
