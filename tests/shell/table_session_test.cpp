// Endgame tables end to end: each front end names them (UCI options, XBoard's
// egtpath, config.ini's TBPATH), tells what came of it in its own way, and plays
// by them; a bad path is told and the engine plays on without tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/shell/session_util.h"
#include "tests/support/session.h"

namespace {

const std::string DEBIAN_TABLES = "/usr/share/gaviotatb/gtb4";

bool TablesInstalled() {
    return std::filesystem::is_directory(DEBIAN_TABLES);
}

// The folder holds a damaged table beside sound ones.
void WriteDamagedTables(const ScratchDir& dir) {
    std::filesystem::create_directory(dir.path() + "/tables");
    std::filesystem::copy_file(DEBIAN_TABLES + "/kpk.gtb.cp4", dir.path() + "/tables/kpk.gtb.cp4");
    dir.Write("tables/kqk.gtb.cp4", std::string(300, 'x'));
}

// Bad paths are told as info strings and searches go on without tables; the
// Debian set then plays KQK by distance to mate, the mate announced with the
// table hits. The cache size is a spin option with its range.
TEST(TableSession, UciOptionsAndTheMateTheyGive) {
    if (!TablesInstalled()) GTEST_SKIP() << DEBIAN_TABLES << " is not installed";
    ScratchDir dir;
    WriteDamagedTables(dir);
    EngineSession e(dir.path());
    e.Send("uci\nsetoption name GaviotaTbPath value " + dir.path() +
           "/none\nsetoption name GaviotaTbPath value " + dir.path() +
           "/tables\nposition fen 8/8/8/4k3/8/8/8/4K2Q w - - 0 1\ngo depth 2\n");
    EXPECT_EQ(e.WaitFor("info string"),
              "info string no folder " + dir.path() + "/none; playing without endgame tables");
    EXPECT_EQ(e.WaitFor("info string"), "info string " + dir.path() +
                                            "/tables/kqk.gtb.cp4 is no table file (its header "
                                            "is damaged); playing without endgame tables");
    const std::string searched = e.WaitFor("bestmove");
    ASSERT_NE(searched, "");
    const std::string& plain = e.Lines()[e.Lines().size() - 2];
    EXPECT_NE(plain.find(" score cp "), std::string::npos) << plain;
    EXPECT_NE(plain.find(" tbhits 0 "), std::string::npos) << plain;

    e.Send("setoption name GaviotaTbCache value 0\nsetoption name GaviotaTbCache value 8\n"
           "setoption name GaviotaTbPath value " +
           DEBIAN_TABLES + "\ngo depth 2\n");
    EXPECT_EQ(e.WaitFor("info string"),
              "info string gaviotatbcache must lie within 1..4096: 0 is not used");
    EXPECT_EQ(e.WaitFor("info string"),
              "info string Gaviota endgame tables of up to 3 men: 5 files in " + DEBIAN_TABLES);
    const std::string info = e.WaitFor("info depth");
    EXPECT_NE(info.find(" score mate 7 "), std::string::npos) << info;
    EXPECT_EQ(info.find(" tbhits 0 "), std::string::npos) << info;
    EXPECT_NE(info.find(" tbhits "), std::string::npos) << info;
    EXPECT_EQ(e.WaitFor("bestmove").rfind("bestmove h1c6 ponder ", 0), 0u);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

// XBoard: the feature announces Gaviota's tables; egtpath answers in comments,
// which the interface ignores, and the engine mates KRK in the table's 14 moves.
TEST(TableSession, XboardEgtpathAndTheMateItGives) {
    if (!TablesInstalled()) GTEST_SKIP() << DEBIAN_TABLES << " is not installed";
    ScratchDir dir;
    EngineSession e(dir.path());
    e.Send("xboard\nprotover 2\n");
    EXPECT_NE(e.WaitFor("feature myname").find(" egt=\"gaviota\""), std::string::npos);
    e.Send("egtpath gaviota " + dir.path() + "/none\negtpath syzygy /tables\negtpath gaviota " +
           DEBIAN_TABLES + "\nnew\nforce\nsetboard 8/8/8/3k4/8/8/8/R3K3 w - - 0 1\npost\ngo\n");
    EXPECT_EQ(e.WaitFor("#"),
              "# no folder " + dir.path() + "/none; playing without endgame tables");
    EXPECT_EQ(e.WaitFor("#"), "# no endgame tables of kind syzygy: Tenby reads gaviota");
    EXPECT_EQ(e.WaitFor("#"),
              "# Gaviota endgame tables of up to 3 men: 5 files in " + DEBIAN_TABLES);
    const std::string thinking = e.WaitFor("24 ");
    EXPECT_EQ(thinking.rfind("24 100014 ", 0), 0u) << thinking;
    EXPECT_NE(e.WaitFor("move "), "");
    EXPECT_EQ(CountLines(e.Lines(), "Error"), 0);
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
}

// The GaviotaTbPath option line of an engine started with that config.ini;
// *err gets what it wrote on standard error.
std::string PathOptionAtStart(const std::string& config, std::string* err) {
    ScratchDir dir(config);
    EngineSession e(dir.path());
    e.Send("uci\n");
    const std::string option = e.WaitFor("option name GaviotaTbPath");
    e.Send("quit\n");
    EXPECT_EQ(e.Finish(), 0);
    *err = dir.Read("err");
    return option;
}

// config.ini's TBPATH is loaded at start: a fault is told on standard error, and
// the path in force is the UCI option's default.
TEST(TableSession, ConfigPathAtStart) {
    std::string err;
    EXPECT_EQ(PathOptionAtStart("TBPATH=/no/such/tables\n", &err),
              "option name GaviotaTbPath type string default <empty>");
    EXPECT_NE(err.find("no folder /no/such/tables; playing without endgame tables\n"),
              std::string::npos)
        << err;
    if (!TablesInstalled()) GTEST_SKIP() << DEBIAN_TABLES << " is not installed";
    EXPECT_EQ(PathOptionAtStart("TBPATH=" + DEBIAN_TABLES + "\n", &err),
              "option name GaviotaTbPath type string default " + DEBIAN_TABLES);
    EXPECT_EQ(err.find("endgame tables"), std::string::npos) << err;
}

} // namespace
