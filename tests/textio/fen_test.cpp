#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "position/position.h"
#include "tests/support/engine.h"
#include "textio/fen.h"

namespace {

struct FenError {
    const char* fen;
    const char* message;
};

// Each bad position, loaded through the real program from a -p file, ends it with
// the message framed by blank lines and exit code 1.
class FenErrors : public ::testing::TestWithParam<FenError> {};

TEST_P(FenErrors, EndTheProgramWithTheMessage) {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/pos.fen", std::string(GetParam().fen) + "\n");
    std::string out, err;
    const int code =
        RunCommand("cd " + dir + " && echo bye | " TENBY_BINARY " -ppos.fen", &out, &err);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("\n\n" + std::string(GetParam().message) + "\n\n"), std::string::npos)
        << err;
    RunCommand("rm -rf " + dir, nullptr, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FenErrors,
    ::testing::Values(
        FenError{"4k3/8/8/8/8/8/8/3KK3 w - - 0 1", "Illegal Position. Too many white kings."},
        FenError{"4k2k/8/8/8/8/8/8/4K3 w - - 0 1", "Illegal Position. Too many black kings."},
        FenError{"P3k3/8/8/8/8/8/8/4K3 w - - 0 1", "Illegal White pawn"},
        FenError{"4k3/8/8/8/8/8/8/4K2p w - - 0 1", "Illegal black pawn"},
        FenError{"4k3/8/8/8/8/8/PPPPPPPP/P3K3 w - - 0 1", "Illegal White pawn"},
        FenError{"4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1",
                 "Illegal Position. Too many white pawns."},
        FenError{"4k3/pppppppp/p7/8/8/8/8/4K3 w - - 0 1",
                 "Illegal Position. Too many black pawns."},
        FenError{"4k3/8/8/8/8/PPPPPPPP/NNN5/4K3 w - - 0 1",
                 "Illegal Position. Too many white knights."},
        FenError{"4k3/8/8/8/8/PPPPPPPP/QQ6/4K3 w - - 0 1",
                 "Illegal Position. Too many white queens."},
        FenError{"4k3/8/8/8/8/PPPPPPPP/RRR5/4K3 w - - 0 1",
                 "Illegal Position. Too many white rooks."},
        FenError{"4k3/8/8/8/8/PPPPPPPP/BBB5/4K3 w - - 0 1",
                 "Illegal Position. Too many white bishops."},
        FenError{"4k3/pppppppp/qq6/8/8/8/8/4K3 w - - 0 1",
                 "Illegal Position. Too many black queens."},
        FenError{"4k3/pppppppp/rrr5/8/8/8/8/4K3 w - - 0 1",
                 "Illegal Position. Too many black rooks."},
        FenError{"4k3/pppppppp/bbb5/8/8/8/8/4K3 w - - 0 1",
                 "Illegal Position. Too many black bishops."},
        FenError{"4k3/pppppppp/nnn5/8/8/8/8/4K3 w - - 0 1",
                 "Illegal Position. Too many black knights."},
        FenError{"4k3/8/8/8/8/8/8/8 w - - 0 1", "Illegal Position. King(s) missing"},
        FenError{"4k3/8/8/8/8/8/8/4K3", "Illegal Position in FEN format. Space not available."},
        FenError{"4k3/8/8/8/8/8/8/4K3x w - - 0 1",
                 "Illegal Position in FEN format. Space not available."},
        FenError{"4k3/8/0/8/8/8/8/4K3 w - - 0 1",
                 "Illegal Position in FEN format. Space not available."},
        FenError{"", "Illegal Position in FEN format. Space not available."},
        // Placements that would leave the board are refused before any write.
        FenError{"4k3/8/8/8/8/8/8/4K3KKKKKKKKKKKKKKKK w - - 0 1",
                 "Illegal Position in FEN format. Too many squares in a rank."},
        FenError{"4k3/8/8/8/8/8/8/4K388888888 w - - 0 1",
                 "Illegal Position in FEN format. Too many squares in a rank."},
        FenError{"4k3/8/8/8/8/8/8/8/8/8/8/4K3 w - - 0 1",
                 "Illegal Position in FEN format. Too many ranks."},
        FenError{"4k3/8/8/8/8/8/8/8/4K3 w - - 0 1",
                 "Illegal Position in FEN format. Too many ranks."},
        FenError{"4k3/8/8/8/8/8/4K3 w - - 0 1", "Illegal Position in FEN format. Too few ranks."},
        FenError{"4k3/8/8/8/8/8/8/4K2 w - - 0 1",
                 "Illegal Position in FEN format. Too few squares in a rank."},
        FenError{"4k3/8/8/8/8/8/8/4K3 x - - 0 1",
                 "Illegal Position in FEN format. Side to move must be w or b."}));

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

TEST(Fen, ShowFenRoundTripsAllButTheMoveNumber) {
    // The file's castling fields give what the placement allows and no
    // en-passant square, so everything but the full-move number comes back.
    for (const PerftCase& c : LoadPerftCases()) {
        SetupFen(c.fen);
        std::istringstream original(c.fen), shown(ShowFENPosition());
        for (int field = 1; field <= 5; ++field) {
            std::string a, b;
            original >> a;
            shown >> b;
            EXPECT_EQ(b, a) << c.fen << " field " << field;
        }
    }
    SetupFen("rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b Kq e3 17 9");
    EXPECT_STREQ(ShowFENPosition(), "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b Kq e3 17 1");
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
                 "rnbqkbnr/ppp1pppp/8/8/3pP3/5N2/PPPP1PPP/RNBQKBR1 b Qkq e3 0 1");
}

TEST(FenFile, CommentsSkippedLastPositionWins) {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/two.fen",
              "# two positions\n4k3/8/8/8/8/8/8/4K3 w - - 0 1\n4k3/8/8/8/8/8/8/3QK3 b - - 0 1\n");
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

TEST(FenFile, ConsoleModeReportsProgressAndAnEmptyLineIsFatal) {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/pos.fen", "4k3/8/8/8/8/8/8/4K3 b - - 0 1\n");
    WriteFile(dir + "/empty.fen", "\n");
    std::string out, err;
    EXPECT_EQ(RunCommand("cd " + dir + " && echo bye | " TENBY_BINARY " -ppos.fen -x", &out, &err),
              0);
    EXPECT_NE(out.find("Reading FEN position ...\n4k3/8/8/8/8/8/8/4K3 b - - 0 1\n\nb to move!\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(RunCommand("cd " + dir + " && echo bye | " TENBY_BINARY " -pempty.fen", &out, &err),
              1);
    EXPECT_NE(err.find("Space not available."), std::string::npos);
    EXPECT_EQ(RunCommand("cd " + dir + " && echo bye | " TENBY_BINARY " -p", &out, &err), 0);
    EXPECT_NE(out.find("No FEN position file."), std::string::npos);
    RunCommand("rm -rf " + dir, nullptr, nullptr);
}

} // namespace
