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
        saved_book_ = book_s;
        dir_ = MakeTempDir();
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        cwd_ = cwd;
    }
    void TearDown() override {
        PAWN_V = saved_values_[0], QUEEN_V = saved_values_[1], DELTAMARGIN = saved_values_[2];
        IsTraced = saved_values_[3];
        book_s = saved_book_;
        SetSearchStyle(SEARCH_STYLES[0].name);
        SetLimitStrength(false);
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
    std::string saved_book_;
};

TEST_F(Config, CommentsOnlyLeaveTheDefaults) {
    EXPECT_EQ(Read("# nothing here\n#PAWN=5\n"), "Reading configuration file ...\n");
    EXPECT_EQ(PAWN_V, 100);
}

// A value must be a whole number; anything else is reported and changes nothing.
TEST_F(Config, ValuesAndTheirParsingRules) {
    const std::string out =
        Read("QUEEN=1000\nDELTAMARGIN=abc\nPAWN = 90\nPAWN=\nISTRACED=7x\nUNKNOWN=3\nnoequals\n"
             "KNIGHT= 310 \r\n");
    FillMaterialTables();
    EXPECT_EQ(PieceValFromType[WQUEEN], 1000);
    EXPECT_EQ(SignedMaterialT[BQUEEN], -1000);
    EXPECT_EQ(DELTAMARGIN, 200); // not a number: the default stays
    EXPECT_EQ(PAWN_V, 100);      // blanks before '=' match no key; an empty value keeps the default
    EXPECT_EQ(IsTraced, 0);      // trailing letters: not a number either
    EXPECT_EQ(KNIGHT_V, 310);    // blanks around the value and a CR line end are fine
    EXPECT_EQ(out,
              "Reading configuration file ...\n"
              "config.ini line 2: DELTAMARGIN=abc: not a number; the setting keeps its value.\n"
              "config.ini line 5: ISTRACED=7x: not a number; the setting keeps its value.\n");
    Read("PAWN=99999999999999\nQUEEN=-99999999999999\n");
    EXPECT_EQ(PAWN_V, 100000); // piece values are held within 100000 either way
    EXPECT_EQ(QUEEN_V, -100000);
}

// STYLE names a search style in either case; the front ends' searches take it,
// with config.ini's delta margin. An unknown name is reported and changes nothing.
TEST_F(Config, StyleChoosesThePresetOfEverySearch) {
    EXPECT_EQ(Read("STYLE=strong\nDELTAMARGIN=150\n"), "Reading configuration file ...\n");
    EXPECT_STREQ(SearchStyleName(), "Strong");
    SearchLimits limits = FrontEndLimits(nullptr);
    EXPECT_TRUE(limits.style.lmr_log);
    EXPECT_EQ(limits.style.delta_margin, 150);
    EXPECT_EQ(Read("STYLE=Fast\n"), "Reading configuration file ...\n"
                                    "config.ini line 1: STYLE=Fast: no such style (Classic "
                                    "Strong); the setting keeps its value.\n");
    EXPECT_STREQ(SearchStyleName(), "Strong");
    Read("STYLE=Classic\n");
    limits = FrontEndLimits(nullptr);
    EXPECT_FALSE(limits.style.lmr_log);
    EXPECT_EQ(limits.style.null_reduction, CLASSIC_STYLE.null_reduction);
}

// ELO sets a playing level by rating, 0 full strength; anything else is refused
// and changes nothing.
TEST_F(Config, EloSetsAPlayingLevel) {
    EXPECT_EQ(Read("ELO=1400\n"), "Reading configuration file ...\n");
    EXPECT_EQ(FrontEndLimits(nullptr).level_elo, 1400);
    for (const char* bad : {"ELO=799", "ELO=2401", "ELO=strong"})
        EXPECT_EQ(Read(std::string(bad) + "\n"),
                  "Reading configuration file ...\nconfig.ini line 1: " + std::string(bad) +
                      ": not 0 (full strength) nor a rating from 800 to 2400; the setting keeps "
                      "its value.\n");
    EXPECT_EQ(FrontEndLimits(nullptr).level_elo, 1400);
    Read("ELO=0\n");
    EXPECT_EQ(FrontEndLimits(nullptr).level_elo, 0);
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

// Lines are read whole: a long comment stays a comment, a file name is never cut
// into another one, and a name may hold blanks.
TEST_F(Config, LinesAreReadWholeAndNamesNeverCut) {
    const std::string long_name(MAX_FILE_NAME + 1, 'b');
    const std::string out = Read("#" + std::string(500, 'x') + "PAWN=55\nBOOK=" + long_name +
                                 "\nTRACE=" + std::string(MAX_INI_LINE, 't') + "\n");
    EXPECT_EQ(PAWN_V, 100);
    EXPECT_EQ(book_s, saved_book_);
    EXPECT_NE(out.find("line 2: BOOK: the file name is too long"), std::string::npos) << out;
    EXPECT_NE(out.find("line 3: the line is too long"), std::string::npos) << out;
    Read("BOOK=" + std::string(200, 'c') + "\nTRACE=my trace.txt\n");
    EXPECT_EQ(book_s, std::string(200, 'c'));
    EXPECT_EQ(trace_file, "my trace.txt");
    trace_file = "trace.txt";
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
    const std::string saved = trace_file;
    trace_file = dir + "/t.txt";
    trace("uci\n");
    trace("isready\n");
    std::string text;
    RunCommand("cat " + dir + "/t.txt", &text, nullptr);
    EXPECT_EQ(text.size(), 2 * std::string("2026-01-01 00:00:00 : uci\n").size() + 4);
    EXPECT_NE(text.find(" : isready\n"), std::string::npos);
    trace_file = dir; // a directory cannot be opened for appending
    trace("lost\n");
    trace_file = saved;
    RunCommand("rm -rf " + dir, nullptr, nullptr);
}

// BOOK= names a polyglot book by its .bin ending; the engine's own text book
// keeps its name, in any folder.
TEST(ConfigBook, BinNamesArePolyglotBooksButTheTextBooksOwn) {
    for (const char* name : {"book.bin", "/usr/share/games/gnuchess/book.bin", "my book.bin"})
        EXPECT_TRUE(IsPolyglotBookName(name)) << name;
    for (const char* name :
         {"Tbook.bin", "/usr/local/share/tenby/Tbook.bin", "book.txt", ".bin", "book.bin.txt"})
        EXPECT_FALSE(IsPolyglotBookName(name)) << name;
}

} // namespace
