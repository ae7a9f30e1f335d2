/*
 * Runs the built engine as a separate process through the shell and checks what it prints before
 * any protocol is chosen. Banner and book name are expected on standard output, the command list
 * and prompt on standard error. The two streams are captured apart, so order is checked only
 * within each.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/engine.h"

namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes one character after each hit, so overlapping matches count: "aa" is found
    // twice in "aaa".
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

TEST(Prompt, HelpTwiceThenBye) {
    std::string out, err;
    EXPECT_EQ(RunCommand("printf 'help\\nnonsense help\\nbye\\n' | " TENBY_BINARY, &out, &err), 0);
    // The counts fit input taken word by word: start-up and two help words give three lists, and
    // one prompt stands before each of help, nonsense, help and bye.
    EXPECT_EQ(Count(err, "xboard - switch to XBoard protocol\n"), 3);
    EXPECT_EQ(Count(err, "> "), 4);
    EXPECT_NE(out.find("Bye!\n"), std::string::npos);
}

// Started from another folder, the engine opens the book beside it and names it.
TEST(Prompt, StartUpTextsInOrder) {
    std::string out, err;
    const std::string dir = MakeTempDir();
    EXPECT_EQ(RunCommand("cd " + dir + " && " TENBY_BINARY " </dev/null", &out, &err), 0);
    const std::string banner = std::string("\n\n* ") + TENBY_BINARY +
                               " Chess Engine - Version 1.1 -\nUsage: " + TENBY_BINARY +
                               " [-p<FENpositionFile>]\n\nNo configuration INI file - Default "
                               "setting.\nActived Book file: " TENBY_BUILD_DIR
                               "/Tbook.bin \n\nMemory allocated for "
                               "Hash Tables.\nCommands available:\n";
    // Comparing the whole text pins the order and the blank lines, and lets no extra output
    // through.
    EXPECT_EQ(out, banner);
    EXPECT_EQ(err, "xboard - switch to XBoard protocol\n"
                   "uci    - switch to UCI protocol\n"
                   "play   - Play using console mode\n"
                   "help   - displays the list of commands.\n"
                   "bye    - exit\n\n> ");
    // A book found nowhere is named as configured and reported missing.
    WriteFile(dir + "/config.ini", "BOOK=none.bin\n");
    EXPECT_EQ(RunCommand("cd " + dir + " && " TENBY_BINARY " </dev/null", &out, &err), 0);
    EXPECT_NE(out.find("Actived Book file: none.bin \n"), std::string::npos) << out;
    // rfind limited to position 0 matches only at the very start, so the message must come before
    // the command list.
    EXPECT_EQ(err.rfind("Opening book missing.\n", 0), 0u) << err;
    RunCommand("rm -rf " + dir, nullptr, nullptr);
}

// The banner names the program by its whole path, however long (it used to be
// cut at 63 characters).
TEST(Prompt, LongProgramPathIsShownWhole) {
    const std::string dir = MakeTempDir();
    const std::string name = dir + "/" + std::string(120, 'n');
    // A symbolic link gives the program a long path without a copy. The banner must show the
    // link's name, not its target.
    RunCommand("ln -s " TENBY_BINARY " " + name, nullptr, nullptr);
    std::string out;
    EXPECT_EQ(RunCommand(name + " </dev/null", &out, nullptr), 0);
    EXPECT_NE(out.find("* " + name + " Chess"), std::string::npos) << out;
    RunCommand("rm -rf " + dir, nullptr, nullptr);
}

} // namespace
