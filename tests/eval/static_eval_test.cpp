// The frame of the evaluation: material and counting pass, pairs, dead draws,
// phase and lazy exit, the pawn hash and what an evaluation may write.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <vector>

#include "position/position.h"
#include "tests/eval/eval_helpers.h"
#include "tests/support/engine.h"
#include "textio/fen.h"

namespace {

TEST(StaticEval, StartPositionIsLevel) {
    ResetEngine();
    ForgetPawnEntry();
    EvalResult miss = Evaluate();
    EXPECT_EQ(miss.score, 0);
    EXPECT_EQ(miss.out, 16);
    EXPECT_EQ(Pieces, 32);
    EvalResult hit = Evaluate();
    EXPECT_EQ(hit.score, 0);
}

struct MaterialCase {
    const char* fen;
    bool dead_draw;
    int pieces;
};

TEST(StaticEval, DeadDrawsByMaterial) {
    const MaterialCase cases[] = {
        {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", true, 2},
        {"8/8/8/4k3/8/8/8/2B1K3 w - - 0 1", true, 3},
        {"8/8/8/4k3/8/8/8/1N2K3 b - - 0 1", true, 3},
        {"8/8/8/4k3/8/8/8/1n2K3 w - - 0 1", true, 3},
        {"8/8/8/4k3/8/8/8/2b1K3 w - - 0 1", true, 3},
        // Both bishops on light squares (b1 and g8), and both on dark (c1 and f8).
        {"6b1/8/8/4k3/8/8/8/1B2K3 w - - 0 1", true, 4},
        {"5b2/8/8/4k3/8/8/8/2B1K3 w - - 0 1", true, 4},
        // Bishops on opposite colours, two knights, knight against knight,
        // bishop against knight, and a pawn are played on.
        {"5b2/8/8/4k3/8/8/8/1B2K3 w - - 0 1", false, 4},
        {"8/8/8/4k3/8/8/8/1N1NK3 w - - 0 1", false, 4},
        {"8/8/8/4k2n/8/8/8/1N2K3 w - - 0 1", false, 4},
        {"8/8/8/4k2n/8/8/8/1B2K3 w - - 0 1", false, 4},
        {"6b1/8/8/4k3/8/8/8/1N2K3 w - - 0 1", false, 4},
        {"8/8/8/4k3/8/8/4P3/4K3 w - - 0 1", false, 3},
        {"8/8/8/4k3/8/8/8/R3K3 w - - 0 1", false, 3},
        {"8/8/8/4k3/8/8/8/3QK3 w - - 0 1", false, 3},
    };
    for (const MaterialCase& c : cases) {
        SCOPED_TRACE(c.fen);
        SetupFen(c.fen);
        EvalResult r = Evaluate();
        EXPECT_EQ(Pieces, c.pieces);
        if (c.dead_draw) {
            EXPECT_EQ(r.out, 0);
            EXPECT_EQ(r.score, 0);
        } else {
            EXPECT_GE(r.out, 2);
            EXPECT_NE(r.score, 0);
        }
    }
}

// Middle-game positions with more than 250 centipawns on one side return the
// counting pass alone: material, pawn and knight squares, mobility and pairs.
struct LazyCase {
    const char* fen;
    int score;
};

TEST(StaticEval, LazyExitReturnsTheCountingPass) {
    const LazyCase cases[] = {
        // A knight up in the opening set: 320, knight squares -8 + 4, knight pair
        // 10. Home knights and bishops would cost White 7 more if looked at.
        {"r1bqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 326},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/R1BQKBNR w KQkq - 0 1", -326},
        // The bishop pair with 16, 15 and 14 pawns: 18, 18, 35. Black has no queen
        // and one bishop.
        {"rn2kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 920 + 325 + 18},
        {"rn2kbnr/pppppppp/8/8/8/8/PPPPPPP1/RNBQKBNR w KQkq - 0 1", 920 + 225 + 18},
        {"rn2kbnr/1ppppppp/8/8/8/8/PPPPPPP1/RNBQKBNR w KQkq - 0 1", 920 + 325 + 35},
        // Three White bishops earn no pair; Black's two do (the e2 pawn's -8 goes).
        {"rnb1kbnr/pppppppp/8/8/8/4B3/PPPP1PPP/RNBQKBNR w KQkq - 0 1", 920 + 225 + 8 - 18},
    };
    for (const LazyCase& c : cases) {
        SCOPED_TRACE(c.fen);
        SetupFen(c.fen);
        // The pawn hash is not even looked at.
        const uint64_t foreign_key = move_stack[mv_stack_p].pawn_key ^ (1ull << 40);
        StorePawnEntry(CurrentPawnEntry(), foreign_key, 77);
        EXPECT_EQ(Evaluate().score, c.score);
        int stored = 0;
        EXPECT_TRUE(ProbePawnEntry(CurrentPawnEntry(), foreign_key, &stored));
    }
}

TEST(StaticEval, MobilityIsAddedForWhiteAndSubtractedForBlack) {
    SetupFen("r1bqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    Wpieces[1].eval_bonus = 5;  // queen
    Wpieces[2].eval_bonus = -3; // rook
    Wpieces[4].eval_bonus = 2;  // bishop
    Wpieces[6].eval_bonus = 1;  // knight
    Bpieces[1].eval_bonus = 4;
    Bpieces[6].eval_bonus = -6;
    Wpieces[8].eval_bonus = 100; // a pawn's bonus is not mobility
    EXPECT_EQ(Evaluate().score, 326 + 5 - 3 + 2 + 1 - 4 + 6);
}

// The phase decides whether the lazy exit applies: 13 pieces with four rooks are
// a middle game, 12 are an endgame. White is two knights and a bishop up against
// pawns; the counting pass adds the knight squares (a1 and b1, -4 each) and the
// knight pair (10). The pawns stand where the pawn tables give 0.
TEST(StaticEval, FourRooksKeepTheMiddleGameDownToThirteenPieces) {
    SetupFen("r3k2r/8/pp6/8/8/8/PP6/NN1BK1RR w - - 0 1");
    EXPECT_EQ(Evaluate().score, 320 + 320 + 325 - 8 + 10);
    EXPECT_EQ(Pieces, 13);
    SetupFen("r3k2r/8/p7/8/8/8/PP6/NN1BK1RR w - - 0 1");
    EXPECT_NE(Evaluate().score, 100 + 320 + 320 + 325 - 8 + 10);
    EXPECT_EQ(Pieces, 12);
}

// Positions whose pawn structure the tests below look at through the pawn hash.
// White's e-pawn is passed and isolated, which the endgame scores once more.
constexpr const char* MiddleGameWithPassedPawn =
    "rnbqkbnr/ppp3pp/8/8/4P3/8/PPP3PP/RNBQKBNR w KQkq - 0 1";
constexpr const char* EndgameWithTheSamePawns = "4k3/ppp3pp/8/8/4P3/8/PPP3PP/4K3 w - - 0 1";

TEST(PawnHash, HitReturnsTheStoredValueInEitherPhase) {
    for (const char* fen : {MiddleGameWithPassedPawn, EndgameWithTheSamePawns}) {
        SCOPED_TRACE(fen);
        SetupFen(fen);
        const uint64_t key = CurrentPawnTableKey();
        StorePawnEntry(CurrentPawnEntry(), key, 1000);
        const int with_1000 = Evaluate().score;
        StorePawnEntry(CurrentPawnEntry(), key, 1100);
        EXPECT_EQ(Evaluate().score, with_1000 + 100);
        EXPECT_EQ(CurrentPawnEntry().pawn_score, 1100);
        // Same index, other key: a miss, which computes and replaces the entry.
        StorePawnEntry(CurrentPawnEntry(), key ^ (1ull << 40), 1000);
        const int miss = Evaluate().score;
        int computed = 0;
        EXPECT_TRUE(ProbePawnEntry(CurrentPawnEntry(), key, &computed));
        EXPECT_EQ(miss, with_1000 - 1000 + computed);
        // A score written over another key's entry by a second thread is no hit.
        StorePawnEntry(CurrentPawnEntry(), key, 1000);
        CurrentPawnEntry().pawn_score = 1100;
        EXPECT_FALSE(ProbePawnEntry(CurrentPawnEntry(), key, &computed));
    }
}

// The endgame adds pawn terms of its own, so an entry stored in one phase is never
// read in the other: the evaluation of a position does not depend on which
// positions with the same pawns were evaluated before it, nor in what order.
TEST(PawnHash, EachPhaseKeepsItsOwnScore) {
    const auto fresh = [](const char* fen) {
        SetupFen(fen);
        ForgetPawnEntry();
        return Evaluate().score;
    };
    const int endgame = fresh(EndgameWithTheSamePawns);
    const int middle = fresh(MiddleGameWithPassedPawn);
    ASSERT_EQ(move_stack[mv_stack_p].pawn_key,
              (SetupFen(EndgameWithTheSamePawns), move_stack[mv_stack_p].pawn_key));
    for (int round = 0; round < 2; ++round) {
        SetupFen(EndgameWithTheSamePawns);
        EXPECT_EQ(Evaluate().score, endgame);
        SetupFen(MiddleGameWithPassedPawn);
        EXPECT_EQ(Evaluate().score, middle);
    }
    // The two phases' entries have keys of their own.
    SetupFen(EndgameWithTheSamePawns);
    const uint64_t endgame_key = CurrentPawnTableKey();
    SetupFen(MiddleGameWithPassedPawn);
    EXPECT_NE(CurrentPawnTableKey(), endgame_key);
}

std::vector<std::string> BenchFens() {
    std::vector<std::string> fens;
    std::ifstream in(TENBY_SOURCE_DIR "/tests/data/bench.epd");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) fens.push_back(line);
    return fens;
}

// An evaluation writes Pieces, the pawn records' bonuses on a miss and the pawn
// hash entry; the position, the lists, the keys and the mobility stay as they were.
TEST(StaticEval, WritesOnlyPiecesPawnBonusesAndThePawnEntry) {
    std::vector<std::string> fens = BenchFens();
    ASSERT_FALSE(fens.empty());
    fens.emplace_back(EndgameWithTheSamePawns);
    for (const std::string& fen : fens) {
        SCOPED_TRACE(fen);
        SetupFen(fen);
        auto is_pawn = [](const PIECE& p) { return p.type == WPAWN || p.type == BPAWN; };
        for (int i = 1; i < 16; ++i) {
            Wpieces[i].eval_bonus = is_pawn(Wpieces[i]) ? -99 : i - 7;
            Bpieces[i].eval_bonus = is_pawn(Bpieces[i]) ? -99 : 7 - i;
        }
        const Snapshot before = TakeSnapshot();
        const mv_st top = move_stack[mv_stack_p];
        const int side_before = side;
        ForgetPawnEntry();

        const EvalResult first = Evaluate();
        EXPECT_TRUE(TakeSnapshot() == before);
        EXPECT_EQ(PositionInconsistency(), "");
        EXPECT_EQ(move_stack[mv_stack_p].hash_key, top.hash_key);
        EXPECT_EQ(move_stack[mv_stack_p].pawn_key, top.pawn_key);
        EXPECT_EQ(move_stack[mv_stack_p].material, top.material);
        EXPECT_EQ(side, side_before);
        for (int i = 1; i < 16; ++i) {
            if (!is_pawn(Wpieces[i])) {
                EXPECT_EQ(Wpieces[i].eval_bonus, i - 7);
            }
            if (!is_pawn(Bpieces[i])) {
                EXPECT_EQ(Bpieces[i].eval_bonus, 7 - i);
            }
            // A miss leaves a passed-pawn bonus (often 0) in every pawn on the board.
            if (is_pawn(Wpieces[i]) && Wpieces[i].square) {
                EXPECT_GE(Wpieces[i].eval_bonus, 0);
            }
            if (is_pawn(Bpieces[i]) && Bpieces[i].square) {
                EXPECT_GE(Bpieces[i].eval_bonus, 0);
            }
        }
        int stored = 0;
        ASSERT_TRUE(ProbePawnEntry(CurrentPawnEntry(), CurrentPawnTableKey(), &stored))
            << "balanced positions store";

        // A hit writes no pawn bonus and gives the same score.
        for (int i = 8; i < 16; ++i) {
            if (is_pawn(Wpieces[i])) Wpieces[i].eval_bonus = -99;
            if (is_pawn(Bpieces[i])) Bpieces[i].eval_bonus = -99;
        }
        EXPECT_EQ(Evaluate().score, first.score);
        for (int i = 8; i < 16; ++i) {
            if (is_pawn(Wpieces[i])) {
                EXPECT_EQ(Wpieces[i].eval_bonus, -99);
            }
            if (is_pawn(Bpieces[i])) {
                EXPECT_EQ(Bpieces[i].eval_bonus, -99);
            }
        }
    }
}

// Material and pawn key come from the top of the move stack. After the pawns
// traded on d5: pawn tables -14 + 14, knight squares f3 +6, knights still at home
// b1 -7 against b8 and g8 +14, the queen on d5 -5; everything else cancels.
TEST(StaticEval, EvaluatesAfterMovesFromTheMoveStack) {
    ResetEngine();
    PlayLine("e2e4 d7d5 e4d5 d8d5 g1f3");
    ForgetPawnEntry();
    const EvalResult r = Evaluate();
    EXPECT_EQ(r.score, 6 - 7 + 14 - 5);
    EXPECT_EQ(r.out, 16);
    EXPECT_EQ(CurrentPawnEntry().pawn_key, move_stack[mv_stack_p].pawn_key);
}

// Every middle-game term by hand. Counting pass: knight squares d5 4 and c6 2,
// pawn tables cancel: 2. Pawns: none isolated or passed. Knight d5 +2; centre
// e4, d5 against e5: +5. Black's uncastled king +37, White's shelter on g1
// 5 + 8 + 12 + 10 less 6 for two queens and four rooks: 29.
constexpr const char* MiddleGame = "r2qk2r/ppp2ppp/2n5/3Np3/4P3/8/PPP2PPP/R2Q1RK1 w kq - 0 1";

TEST(StaticEval, MiddleGameTermsAddUp) {
    SetupFen(MiddleGame);
    ForgetPawnEntry();
    EXPECT_EQ(Evaluate().score, 2 + 2 + 5 + 37 + 29);
    SetupFen(FlipFen(MiddleGame));
    ForgetPawnEntry();
    EXPECT_EQ(Evaluate().score, -(2 + 2 + 5 + 37 + 29));
}

// The evaluation is a function of the position: White's knight that reached g1
// from b1 scores as the same position set up from FEN. (The home-square penalty
// used to follow the knight's record, and White gained 7 here.)
TEST(StaticEval, KnightHomeSquaresGoByTheSquare) {
    ResetEngine();
    PlayLine("g1h3 g8f6 b1c3 f6g8 c3e4 g8f6 e4g5 f6g8 g5f3 g8f6 f3g1 f6g8");
    ForgetPawnEntry();
    const int played = Evaluate().score;
    SetupFen(ShowFENPosition());
    ForgetPawnEntry();
    EXPECT_EQ(played, Evaluate().score);
    EXPECT_EQ(played, 7);
}

} // namespace
