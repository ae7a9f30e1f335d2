/*
 * Checks that piece letters and square names convert both ways without loss, and that unknown
 * input gives EMPTY, SQ_NONE or 0.
 */
#include <gtest/gtest.h>

#include "common/pieces.h"
#include "common/squares.h"

namespace {

TEST(PieceLetters, BothWays) {
    for (int code = WPAWN; code <= BKING; ++code) {
        // A code without a letter can't make the round trip: '\0' reads back as EMPTY.
        if (!PieceLetter[code]) continue;
        EXPECT_EQ(PieceFromLetter(PieceLetter[code]), code);
    }
    EXPECT_EQ(PieceFromLetter('x'), EMPTY);
    EXPECT_EQ(PieceFromLetter('\0'), EMPTY);
    EXPECT_EQ(PieceFromLetter('k'), BKING);
}

TEST(PieceLetters, Promotions) {
    EXPECT_EQ(PromotionKind('n'), WKNIGHT);
    EXPECT_EQ(PromotionKind('q'), WQUEEN);
    EXPECT_EQ(PromotionKind('Q'), WQUEEN); // either case, as GUIs write it
    EXPECT_EQ(PromotionKind('K'), EMPTY);
    EXPECT_EQ(PromotionKind('k'), EMPTY);
    EXPECT_EQ(PromotionKind('p'), EMPTY);
    EXPECT_EQ(PromotionLetter(WROOK), 'r');
    EXPECT_EQ(PromotionLetter(BBISHOP), 'b');
    EXPECT_EQ(PromotionLetter(WPAWN), 0);
    EXPECT_EQ(PromotionLetter(BPAWN), 0);
    EXPECT_EQ(PromotionLetter(1), 0);
}

TEST(SquareText, BothWays) {
    // A plain number, so that the board's numbering itself is pinned.
    EXPECT_EQ(SquareFromText("e4"), 55);
    EXPECT_EQ(SquareFromText("a1"), A1);
    EXPECT_EQ(SquareFromText("h8"), H8);
    EXPECT_EQ(SquareFromText("i1"), SQ_NONE);
    EXPECT_EQ(SquareFromText("a9"), SQ_NONE);
    EXPECT_EQ(SquareFromText("a"), SQ_NONE);
    EXPECT_EQ(SquareFromText(""), SQ_NONE);
    for (int s : board64) {
        // Two characters and the ending zero, which the initialiser supplies even if SquareToText
        // writes only the two.
        char text[3] = {};
        SquareToText(s, text);
        EXPECT_EQ(SquareFromText(text), s) << text;
    }
}

} // namespace
