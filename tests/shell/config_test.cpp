#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>

#include "eval/eval.h"
#include "eval/tables.h"
#include "position/material.h"
#include "shell/config.h"
#include "tests/support/engine.h"

namespace {

// Reads a config.ini with the given text from a scratch directory, restoring the
// settings afterwards.
class Config : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_values_[0] = PAWN_V, saved_values_[1] = QUEEN_V, saved_values_[2] = DELTAMARGIN;
        saved_values_[3] = IsTraced;
        std::strcpy(saved_book_, book_s);
        dir_ = MakeTempDir();
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        cwd_ = cwd;
    }
    void TearDown() override {
        PAWN_V = saved_values_[0], QUEEN_V = saved_values_[1], DELTAMARGIN = saved_values_[2];
        IsTraced = saved_values_[3];
        std::strcpy(book_s, saved_book_);
        FillMaterialTables();
        RunCommand("rm -rf " + dir_, nullptr, nullptr);
    }
    std::string Read(const std::string& ini) {
        WriteFile(dir_ + "/config.ini", ini);
        EXPECT_EQ(chdir(dir_.c_str()), 0);
        ::testing::internal::CaptureStdout();
        ReadIniFile();
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(chdir(cwd_.c_str()), 0);
        return out;
    }
    std::string dir_, cwd_;
    int saved_values_[4];
    char saved_book_[NAME_FIELD_SIZE];
};

TEST_F(Config, CommentsOnlyLeaveTheDefaults) {
    EXPECT_EQ(Read("# nothing here\n#PAWN=5\n"), "Reading configuration file ...\n");
    EXPECT_EQ(PAWN_V, 100);
}

TEST_F(Config, ValuesAndTheirParsingRules) {
    Read("QUEEN=1000\nDELTAMARGIN=abc\nPAWN = 90\nPAWN=\nISTRACED=7x\nUNKNOWN=3\nnoequals\n");
    FillMaterialTables();
    EXPECT_EQ(PieceValFromType[WQUEEN], 1000);
    EXPECT_EQ(SignedMaterialT[BQUEEN], -1000);
    EXPECT_EQ(DELTAMARGIN, 0); // no digits
    EXPECT_EQ(PAWN_V, 100);    // blanks around '=' match no key; an empty value keeps the default
    EXPECT_EQ(IsTraced, 7);    // leading digits
    Read("PAWN=99999999999999\nQUEEN=-99999999999999\n");
    EXPECT_EQ(PAWN_V, 100000); // piece values are held within 100000 either way
    EXPECT_EQ(QUEEN_V, -100000);
}

// Found by fuzzing config.ini: a piece value near the end of an int overflowed the
// material sum of any position holding two such pieces.
TEST_F(Config, HugePieceValuesKeepMaterialSumsInRange) {
    Read("QUEEN=99999999999999\n");
    FillMaterialTables();
    SetupFen("QQ6/8/8/8/8/8/8/K6k w - - 0 1");
    int pieces = 0;
    EXPECT_GT(move_stack[0].material, 0);
    EXPECT_GT(StaticEval(&pieces), 0);
}

TEST_F(Config, LongLinesAreReadInPiecesAndNamesAreCut) {
    // The comment runs past 127 characters: its tail is read as a line of its own.
    Read("#" + std::string(126, 'x') + "PAWN=55\nBOOK=" + std::string(100, 'b') + "\n");
    EXPECT_EQ(PAWN_V, 55);
    EXPECT_EQ(std::strlen(book_s), static_cast<std::size_t>(NAME_FIELD_SIZE - 1));
}

TEST_F(Config, NoFileKeepsDefaults) {
    EXPECT_EQ(chdir(dir_.c_str()), 0);
    ::testing::internal::CaptureStdout();
    ReadIniFile();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "No configuration INI file - Default setting.");
    EXPECT_EQ(chdir(cwd_.c_str()), 0);
}

TEST(Trace, AppendsTimeStampedRecordsAndSurvivesAnUnopenableFile) {
    const std::string dir = MakeTempDir();
    char saved[NAME_FIELD_SIZE];
    std::strcpy(saved, trace_file);
    CopyNameField(trace_file, (dir + "/t.txt").c_str());
    trace("uci\n");
    trace("isready\n");
    std::string text;
    RunCommand("cat " + dir + "/t.txt", &text, nullptr);
    EXPECT_EQ(text.size(), 2 * std::string("2026-01-01 00:00:00 : uci\n").size() + 4);
    EXPECT_NE(text.find(" : isready\n"), std::string::npos);
    CopyNameField(trace_file, dir.c_str()); // a directory cannot be opened for appending
    trace("lost\n");
    std::strcpy(trace_file, saved);
    RunCommand("rm -rf " + dir, nullptr, nullptr);
}

} // namespace
