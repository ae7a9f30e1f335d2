// Start-up in its fixed order, then the command prompt that runs one front end.
#include "shell/startup.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "eval/tables.h"
#include "position/material.h"
#include "position/position.h"
#include "common/frontend.h"
#include "shell/searchsettings.h"
#include "search/endgame_tables.h"
#include "search/tables_memory.h"
#include "search/threads.h"
#include "shell/benchmark.h"
#include "shell/config.h"
#include "shell/datafiles.h"
#include "shell/frontends.h"
#include "shell/lineinput.h"
#include "textio/fen.h"
#include "textio/game.h"
#include "textio/notation.h"
#include "textio/polyglot.h"

namespace {

// The blank-separated words of the prompt's input lines, read from standard input
// through the engine's own reader, so that the lines after the one that starts a
// front end stay for it.
std::deque<std::string> prompt_words;

// The next word; false at the end of input.
bool NextWord(std::string* word) {
    while (prompt_words.empty()) {
        std::fflush(stdout);
        std::string line;
        if (ReadStandardInputLine(&line) == LineRead::End) return false;
        for (std::string& w : Words(line)) prompt_words.push_back(std::move(w));
    }
    *word = std::move(prompt_words.front());
    prompt_words.pop_front();
    return true;
}

// Asks until the answer is one of the accepted numbers. A word that is no number
// is skipped so that the question comes again on the next one; end of input gives
// false.
bool AskNumber(const char* question, int* answer, bool (*accept)(int)) {
    for (;;) {
        std::fputs(question, stderr);
        std::string word;
        if (!NextWord(&word)) return false;
        int n = 0;
        if (ReadWholeNumber(word, INT_MIN, INT_MAX, &n) && accept(n)) {
            *answer = n;
            return true;
        }
    }
}

// The "play" set-up: which side the engine takes and its time per move.
bool PlaySetup() {
    Xoutput = OUTPUT_CONSOLE;
    ShowBoard();
    int answer = 0;
    if (!AskNumber("\nGive Computer Side (White = 1, Black = 2, None = 3) : ", &answer,
                   [](int n) { return n >= 1 && n <= 3; }))
        return false;
    ComputerSide = answer == 2 ? BLACK : answer == 1 ? WHITE : COMPUTER_NONE;
    if (answer != 3) {
        int seconds = 0;
        if (!AskNumber("Give Computer Time (seconds per move) : ", &seconds,
                       [](int) { return true; }))
            return false;
        // Held to what fits in the millisecond counter.
        if (seconds > 2000000) seconds = 2000000;
        if (seconds < 0) seconds = 0;
        max_time = seconds * 1000;
    }
    std::printf("Game begins!\n");
    return true;
}

// The book config.ini names: a polyglot book when its name says so
// (IsPolyglotBookName) and the file is one, else the text book read from the
// file at path ("" when none was found: the built-in line).
void OpenBook(const std::string& path) {
    std::string refused;
    if (IsPolyglotBookName(book_s)) {
        refused = LoadPolyglotBook(path.empty() ? book_s : path);
        if (refused.empty()) return;
    }
    book_file = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    if (!book_file) std::fputs("Opening book missing.\n", stderr);
    // A file that is no polyglot book may still be a text book named .bin.
    if (!refused.empty())
        std::fprintf(stderr, "%s: %s; no polyglot book%s.\n", book_s.c_str(), refused.c_str(),
                     book_file ? ", read as a text book" : "");
}

// The endgame tables of config.ini, before any front end runs: what came of them
// is said on the console, a fault on standard error.
void LoadTablesOfConfig() {
    if (table_path.empty()) return;
    const TableLoad load = LoadEndgameTables(table_path);
    if (!load.message.empty())
        std::fprintf(load.loaded ? stdout : stderr, "%s\n", load.message.c_str());
}

void CloseBook() {
    if (book_file) std::fclose(book_file);
    book_file = nullptr;
    ClosePolyglotBook();
}

} // namespace

void InitPositionTables() {
    InitHash();
}

void InitEngineTables() {
    FillMaterialTables();
    InitPositionTables();
}

void Printmenu() {
    std::fputs("xboard - switch to XBoard protocol\n", stderr);
    std::fputs("uci    - switch to UCI protocol\n", stderr);
    std::fputs("play   - Play using console mode\n", stderr);
    std::fputs("help   - displays the list of commands.\n", stderr);
    std::fputs("bye    - exit\n", stderr);
}

namespace {

// The version with the build's source revision when it was known.
std::string VersionText() {
    std::string text = std::string("Tenby ") + VERSION;
#ifdef TENBY_GIT_DESCRIBE
    text += std::string(" (") + TENBY_GIT_DESCRIBE + ")";
#endif
    return text;
}

void PrintHelp(const char* program) {
    std::printf(
        "Usage: %s [-p<FEN file>] [--help] [--version]\n"
        "       %s bench [DEPTH]    search the bench positions, end with \"N nodes N nps\"\n"
        "       %s perft DEPTH      count the moves from the start, by first move\n\n",
        program, program, program);
    std::printf("Tenby plays chess against a person at the console, or under a graphical\n"
                "interface. At its \"> \" prompt (on standard error) it takes one word:\n"
                "  xboard   speak the XBoard (WinBoard) protocol\n"
                "  uci      speak the UCI protocol\n"
                "  play     play at the console\n"
                "  help     list the words\n"
                "  bye      leave\n\n"
                "  -p<file> set up the last FEN position of <file>; several may be given\n\n"
                "The opening book (Tbook.bin, or config.ini's BOOK=, a polyglot book when\n"
                "its name ends in .bin) and config.ini are looked up in the working\n"
                "directory, then in:\n");
    for (const std::string& folder : DataFolders()) std::printf("  %s\n", folder.c_str());
}

// Answers --version and --help; true when one of them was given.
bool AnsweredInfoOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", VersionText().c_str());
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintHelp(argv[0]);
            return true;
        }
    }
    return false;
}

} // namespace

int RunEngine(int argc, char** argv) {
    if (AnsweredInfoOption(argc, argv)) return 0;
    int status = 0;
    if (RunTesterCommand(argc, argv, &status)) return status;
    NAME_EXE = argc > 0 ? argv[0] : "";
    book_s = TEXT_BOOK_NAME;
    trace_file = "trace.txt";
    table_path.clear();
    std::printf("\n");
    std::printf("\n* %s Chess Engine - Version %s -\n", NAME_EXE.c_str(), VERSION);
    std::printf("Usage: %s [-p<FENpositionFile>]\n\n", argc > 0 ? argv[0] : "");

    // The level is full strength unless config.ini sets a rating.
    SetLimitStrength(false);
    SetLevelElo(DEFAULT_LEVEL_ELO);
    ReadIniFile();
    LoadTablesOfConfig();
    FillMaterialTables();
    Xoutput = OUTPUT_CONSOLE;
    // The book file as found where the engine looks for its files.
    const std::string book_path = FindDataFile(book_s);
    std::printf("\nActived Book file: %s \n", (book_path.empty() ? book_s : book_path).c_str());
    InitPositionTables();
    StartingPosition();
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-p", 2) == 0) ReadFileFENPosition(argv[i] + 2);
    ResizeTables(STARTUP_TABLES_MB, TableZeroing::Background);
    SetSearchThreads(DEFAULT_SEARCH_THREADS);
    SetMultiPv(1);
    std::printf("\nMemory allocated for Hash Tables.\n");
    OpenBook(book_path);
    std::printf("Commands available:\n");
    std::fflush(stdout);
    Printmenu();
    std::fputs("\n", stderr);

    std::string word;
    for (;;) {
        std::fflush(stdout);
        std::fputs("> ", stderr);
        if (!NextWord(&word)) break;
        // A front end reads whole lines from the next one on.
        if (word == "xboard" || word == "uci") prompt_words.clear();
        if (word == "bye") {
            std::printf("Bye!\n");
            break;
        }
        if (word == "xboard") {
            if (IsTraced) trace("--------------- new game (XBOARD)--------------\n");
            Xoutput = OUTPUT_XBOARD;
            xboard();
            break;
        }
        if (word == "uci") {
            if (IsTraced) trace("--------------- new game (UCI)--------------\n");
            Xoutput = OUTPUT_UCI;
            uci();
            break;
        }
        if (word == "play") {
            if (PlaySetup()) Play();
            break;
        }
        if (word == "help") Printmenu();
    }
    CloseBook();
    std::fflush(stdout);
    return 0;
}
