// Installing and finding files: make install's layout in a scratch DESTDIR, the
// installed engine started from another folder finding its book, and the
// answers of --version and --help.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "shell/datafiles.h"
#include "tests/support/engine.h"

namespace {

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// The build installed under a DESTDIR with a blank in its name, and the engine
// started from another folder: it opens the installed book, and the README and
// the licence lie in the documentation folder.
TEST(Install, InstalledEngineFindsItsBookFromAnyFolder) {
    const std::string root = MakeTempDir();
    const std::string dest = root + "/staging area", elsewhere = root + "/elsewhere";
    ASSERT_EQ(RunCommand("mkdir -p " + Quoted(elsewhere), nullptr, nullptr), 0);
    std::string out, err;
    ASSERT_EQ(RunCommand("DESTDIR=" + Quoted(dest) +
                             " " TENBY_CMAKE " --install " TENBY_BUILD_DIR " --prefix /usr/local",
                         &out, &err),
              0)
        << err;
    const std::string prefix = dest + "/usr/local";
    for (const char* file : {"/bin/tenby", "/bin/tenby-book", "/share/tenby/Tbook.bin",
                             "/share/doc/tenby/README.md", "/share/doc/tenby/LICENSE"})
        EXPECT_EQ(access((prefix + file).c_str(), R_OK), 0) << file;

    EXPECT_EQ(RunCommand("cd " + Quoted(elsewhere) + " && printf 'bye\\n' | " +
                             Quoted(prefix + "/bin/tenby"),
                         &out, &err),
              0);
    EXPECT_NE(out.find("Actived Book file: " + prefix + "/share/tenby/Tbook.bin \n"),
              std::string::npos)
        << out;
    EXPECT_EQ(err.find("Opening book missing."), std::string::npos) << err;
    RunCommand("rm -rf " + Quoted(root), nullptr, nullptr);
}

// The working directory comes first; then the executable's folder.
TEST(Install, FilesAreLookedUpInTheWorkingDirectoryThenBesideTheProgram) {
    const std::string dir = MakeTempDir();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // The test program lies beside the engine and its book.
    EXPECT_EQ(FindDataFile("Tbook.bin"), std::string(TENBY_BUILD_DIR) + "/Tbook.bin");
    WriteFile(dir + "/Tbook.bin", "e2e4\n");
    EXPECT_EQ(FindDataFile("Tbook.bin"), "Tbook.bin");
    EXPECT_EQ(FindDataFile("no such book.bin"), "");
    EXPECT_EQ(FindDataFile("sub/Tbook.bin"), ""); // a path is taken as it is
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(DataFolders().front(), TENBY_BUILD_DIR);
    RunCommand("rm -rf " + dir, nullptr, nullptr);
}

TEST(Install, VersionAndHelpAnswerAndEnd) {
    std::string out, err;
    EXPECT_EQ(RunCommand(TENBY_BINARY " --version </dev/null", &out, &err), 0);
    EXPECT_EQ(out.rfind("Tenby 1.1", 0), 0u) << out;
    EXPECT_EQ(out.find("Chess Engine"), std::string::npos) << out; // no start-up
    EXPECT_EQ(RunCommand(TENBY_BINARY " --help </dev/null", &out, &err), 0);
    EXPECT_NE(out.find("Usage: "), std::string::npos) << out;
    EXPECT_NE(out.find("uci"), std::string::npos) << out;
    EXPECT_NE(out.find(std::string("  ") + TENBY_BUILD_DIR + "\n"), std::string::npos) << out;
}

} // namespace
