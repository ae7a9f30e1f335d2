// The tuning pipeline's tools, run as a user runs them: the self-play generator
// and the tuner on the repository's sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "eval/weights_file.h"
#include "textio/fen.h"
#include "tests/support/engine.h"

namespace {

// Runs a command line; its standard output, and its exit status in *status.
std::string RunCommand(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int raw = pclose(pipe);
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

std::string Tool(const char* name) {
    return std::string(TENBY_BUILD_DIR) + "/" + name;
}

// The position lines of a data file by game: "# game N" heads each game's lines.
std::map<int, std::vector<std::string>> GamesOf(const std::string& path) {
    std::map<int, std::vector<std::string>> games;
    std::ifstream in(path);
    int game = -1;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# game ", 0) == 0)
            game = std::stoi(line.substr(7));
        else
            games[game].push_back(line);
    }
    return games;
}

TEST(Datagen, WritesQuietPositionsWithResultsAndGoesOnWhereItStopped) {
    const std::string dir = ::testing::TempDir();
    const std::string resumed = dir + "/datagen-resumed.txt", whole = dir + "/datagen-whole.txt";
    std::remove(resumed.c_str());
    std::remove(whole.c_str());
    const std::string args = " -n 400 -s 3 -b " TENBY_SOURCE_DIR "/book/openings.txt";
    int status = -1;
    RunCommand(Tool("tenby-datagen") + args + " -g 2 -j 1 -o " + resumed, &status);
    EXPECT_EQ(status, 0);
    RunCommand(Tool("tenby-datagen") + args + " -g 3 -j 1 -o " + resumed, &status);
    EXPECT_EQ(status, 0);
    RunCommand(Tool("tenby-datagen") + args + " -g 3 -j 2 -o " + whole, &status);
    EXPECT_EQ(status, 0);

    // Game n is the same game however the run was split.
    const auto games = GamesOf(resumed);
    EXPECT_EQ(games, GamesOf(whole));
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games.begin()->first, 0);
    for (const auto& [game, lines] : games) {
        EXPECT_LE(lines.size(), 20u);
        for (const std::string& line : lines) {
            const std::size_t open = line.rfind(" [");
            ASSERT_NE(open, std::string::npos) << line;
            const std::string result = line.substr(open);
            EXPECT_TRUE(result == " [1.0]" || result == " [0.5]" || result == " [0.0]") << line;
            FenPosition pos;
            EXPECT_TRUE(ParseFEN(line.substr(0, open).c_str(), &pos).ok) << line;
        }
    }

    RunCommand(Tool("tenby-datagen") + " -g 0", &status);
    EXPECT_EQ(status, 2);
}

// Jobs stopped together leave gaps: a file may hold game 1 and not game 0. The
// run goes on by game numbers, so no game is played twice or left out.
TEST(Datagen, FillsTheGapsAStoppedRunLeft) {
    const std::string path = ::testing::TempDir() + "/datagen-gaps.txt";
    const std::string held = "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1 [1.0]";
    std::ofstream(path) << "# game 1\n" << held << "\n";
    int status = -1;
    RunCommand(Tool("tenby-datagen") +
                   " -n 300 -g 3 -j 1 -b " TENBY_SOURCE_DIR "/book/openings.txt -o " + path,
               &status);
    EXPECT_EQ(status, 0);
    std::ifstream in(path);
    std::vector<std::string> heads;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("# game ", 0) == 0) heads.push_back(line);
    std::sort(heads.begin(), heads.end());
    EXPECT_EQ(heads, (std::vector<std::string>{"# game 0", "# game 1", "# game 2"}));
    EXPECT_EQ(GamesOf(path)[1], std::vector<std::string>{held});
}

// A match at fixed nodes of a table file against the engine's own: both colours
// of each start, every game counted once, nothing written to the data file.
TEST(Datagen, PlaysATableFileAgainstTheEnginesOwn) {
    const std::string dir = ::testing::TempDir();
    const std::string table = dir + "/match-table.cpp", data = dir + "/match-data.txt";
    std::string error;
    ASSERT_TRUE(WriteWeightsFile(table, UNTUNED_WEIGHTS, "a match", &error)) << error;
    std::remove(data.c_str());
    int status = -1;
    const std::string text =
        RunCommand(Tool("tenby-datagen") + " -v " + table +
                       " -g 4 -j 2 -n 300 -b " TENBY_SOURCE_DIR "/book/openings.txt -o " + data,
                   &status);
    EXPECT_EQ(status, 0) << text;
    int wins = -1, draws = -1, losses = -1;
    const std::size_t at = text.find("4 games at 300 nodes a move");
    ASSERT_NE(at, std::string::npos) << text;
    ASSERT_EQ(
        std::sscanf(text.c_str() + text.find(": +", at), ": +%d =%d -%d", &wins, &draws, &losses),
        3)
        << text;
    EXPECT_EQ(wins + draws + losses, 4);
    EXPECT_FALSE(std::ifstream(data).good());

    RunCommand(Tool("tenby-datagen") + " -v " + table + ".missing -g 2", &status);
    EXPECT_EQ(status, 1);
    // The style's changes: each must name a number or switch and give a value.
    RunCommand(Tool("tenby-datagen") + " -v - -c rfp_margin=90,quiet_history=1 -g 2 -n 100",
               &status);
    EXPECT_EQ(status, 0);
    RunCommand(Tool("tenby-datagen") + " -c rfp_margin=90 -g 2", &status); // no match
    EXPECT_EQ(status, 2);
    for (const char* bad : {"no_such_field=1", "rfp_margin", "rfp_margin=-5", "rfp_margin=9x"}) {
        RunCommand(Tool("tenby-datagen") + " -v - -c " + bad + " -g 2", &status);
        EXPECT_EQ(status, 2) << bad;
    }
}

// The loss of a line "... loss X held out Y", or -1.
double LossOf(const std::string& line) {
    const std::size_t at = line.find("loss ");
    return at == std::string::npos ? -1 : std::stod(line.substr(at + 5));
}

TEST(Tune, LowersTheLossOnTheSampleAndWritesATableThatReadsBack) {
    const std::string out = ::testing::TempDir() + "/tuned.cpp";
    int status = -1;
    const std::string text = RunCommand(Tool("tenby-tune") + " -e 30 -o " + out +
                                            " " TENBY_SOURCE_DIR "/tests/data/tune-sample.txt",
                                        &status);
    ASSERT_EQ(status, 0) << text;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.rfind("K ", 0) == 0; });
    const auto last = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) {
        return l.rfind("epoch 30 ", 0) == 0;
    });
    ASSERT_NE(first, lines.end()) << text;
    ASSERT_NE(last, lines.rend()) << text;
    EXPECT_LT(LossOf(*last), LossOf(*first));

    EvalWeights read = CLASSIC_WEIGHTS;
    std::string error;
    ASSERT_TRUE(ReadWeightsFile(out, &read, &error)) << error;
    EXPECT_TRUE(read.form.tapered);

    RunCommand(Tool("tenby-tune") + " -e 1 " + out + ".no-such-data", &status);
    EXPECT_NE(status, 0);
    RunCommand(Tool("tenby-tune") + " -e 1 -f material,no_such_group " TENBY_SOURCE_DIR
                                    "/tests/data/tune-sample.txt",
               &status);
    EXPECT_EQ(status, 2);
}

// A game a file holds twice is read once.
TEST(Tune, ReadsAGameHeldTwiceOnce) {
    std::vector<std::string> positions;
    std::ifstream sample(TENBY_SOURCE_DIR "/tests/data/tune-sample.txt");
    for (std::string line; std::getline(sample, line) && positions.size() < 12;)
        if (!line.empty() && line[0] != '#') positions.push_back(line);
    const std::string path = ::testing::TempDir() + "/tune-repeated.txt";
    {
        std::ofstream out(path);
        // Game 0 is positions 0-5, game 1 positions 6-11; game 0 comes again.
        const struct {
            int game;
            std::size_t first;
        } blocks[] = {{0, 0}, {1, 6}, {0, 0}};
        for (const auto& block : blocks) {
            out << "# game " << block.game << "\n";
            for (std::size_t i = block.first; i < block.first + 6; ++i) out << positions[i] << "\n";
        }
    }
    int status = -1;
    const std::string text = RunCommand(
        Tool("tenby-tune") + " -e 1 -o " + ::testing::TempDir() + "/repeated.cpp " + path, &status);
    EXPECT_EQ(status, 0) << text;
    EXPECT_EQ(text.rfind("12 positions, ", 0), 0u) << text;
    EXPECT_NE(text.find("6 lines skipped"), std::string::npos) << text;
}

// The material and the mobility are frozen unless -f names other groups; with
// -m 0 every other value is tuned, however rarely the data weigh it.
TEST(Tune, FreezesTheGroupsItIsGiven) {
    const std::string sample = " " TENBY_SOURCE_DIR "/tests/data/tune-sample.txt";
    const std::string out = " -o " + ::testing::TempDir() + "/frozen.cpp";
    const int all = 2 * WEIGHT_ENTRIES;
    // Five piece values and four mobility entries, two phases each.
    const std::pair<const char*, int> cases[] = {
        {"", all - 10 - 8},
        {" -f material", all - 10},
        {" -f knight_pair", all - 2},
    };
    for (const auto& [groups, tuned] : cases) {
        int status = -1;
        const std::string text =
            RunCommand(Tool("tenby-tune") + " -e 1 -m 0" + groups + out + sample, &status);
        EXPECT_EQ(status, 0) << groups;
        EXPECT_NE(text.find(std::to_string(tuned) + " of " + std::to_string(all) + " values tuned"),
                  std::string::npos)
            << groups << "\n"
            << text;
    }
}

} // namespace
