#include <gtest/gtest.h>

#include <string>

#include "common/results.h"
#include "common/types.h"

namespace {

constexpr GameEnding ENDINGS[] = {GameEnding::WhiteMated,   GameEnding::BlackMated,
                                  GameEnding::Stalemate,    GameEnding::DeadDraw,
                                  GameEnding::Repetition,   GameEnding::FiftyMoveRule,
                                  GameEnding::WhiteResigns, GameEnding::BlackResigns};
constexpr ResultWording WORDINGS[] = {ResultWording::AfterMove, ResultWording::XboardNoMove,
                                      ResultWording::ConsoleNoMove, ResultWording::ConsoleTurn};

// The score of an ending as the protocols write it.
std::string Score(GameEnding e) {
    switch (e) {
    case GameEnding::WhiteMated:
    case GameEnding::WhiteResigns: return "0-1";
    case GameEnding::BlackMated:
    case GameEnding::BlackResigns: return "1-0";
    default: return "1/2-1/2";
    }
}

// The score as the text gives it, in either spelling: "1-0" or "(1 - 0)".
std::string ScoreIn(const std::string& text) {
    for (const char* score : {"1/2-1/2", "1/2 - 1/2", "1-0", "1 - 0", "0-1", "0 - 1"}) {
        if (text.find(score) == std::string::npos) continue;
        std::string s = score;
        std::erase(s, ' ');
        return s;
    }
    return "";
}

// Every text gives the score of its own ending, so that no row or side is mixed
// up with another.
TEST(ResultTexts, EachGivesTheScoreOfItsEnding) {
    for (GameEnding e : ENDINGS) {
        for (ResultWording w : WORDINGS) {
            const std::string text = ResultText(e, w);
            SCOPED_TRACE(text);
            if (text.empty()) continue;
            EXPECT_EQ(ScoreIn(text), Score(e));
        }
    }
}

// The protocols' lines are a PGN result and a comment in braces, the form in
// which XBoard reads the result that an engine claims.
TEST(ResultTexts, ProtocolLinesAreResultAndComment) {
    for (GameEnding e : ENDINGS) {
        for (ResultWording w : {ResultWording::AfterMove, ResultWording::XboardNoMove}) {
            const std::string text = ResultText(e, w);
            SCOPED_TRACE(text);
            if (text.empty()) continue;
            EXPECT_EQ(text.rfind(Score(e) + " {", 0), 0u);
            EXPECT_EQ(text.back(), '}');
            EXPECT_EQ(text.find('\n'), std::string::npos);
        }
    }
}

// Each occasion has a text for every ending it can meet: a game move for all but
// a resignation, the engine's search for all but the draws that only a move
// brings about, the start of a console turn for a side without a move or a board
// without mating material.
TEST(ResultTexts, EveryOccasionHasItsEndings) {
    for (GameEnding e : ENDINGS) {
        SCOPED_TRACE(static_cast<int>(e));
        const bool resigns = e == GameEnding::WhiteResigns || e == GameEnding::BlackResigns;
        const bool by_move = e == GameEnding::Repetition || e == GameEnding::FiftyMoveRule;
        EXPECT_EQ(*ResultText(e, ResultWording::AfterMove) != '\0', !resigns);
        EXPECT_EQ(*ResultText(e, ResultWording::XboardNoMove) != '\0', !by_move);
        EXPECT_EQ(*ResultText(e, ResultWording::ConsoleNoMove) != '\0', !by_move);
        EXPECT_EQ(*ResultText(e, ResultWording::ConsoleTurn) != '\0', !by_move && !resigns);
    }
}

TEST(ResultTexts, MatedAndResigningSides) {
    EXPECT_EQ(Score(Checkmated(WHITE)), "0-1");
    EXPECT_EQ(Score(Checkmated(BLACK)), "1-0");
    EXPECT_EQ(Score(Resigns(WHITE)), "0-1");
    EXPECT_EQ(Score(Resigns(BLACK)), "1-0");
    EXPECT_NE(Checkmated(WHITE), Resigns(WHITE));
}

} // namespace
