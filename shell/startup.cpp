// Start-up in its fixed order, then the command prompt that runs one front end.
#include "shell/startup.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <sstream>
#include <string>

#include "eval/tables.h"
#include "position/material.h"
#include "position/position.h"
#include "search/state.h"
#include "search/tables_memory.h"
#include "search/threads.h"
#include "shell/config.h"
#include "shell/frontends.h"
#include "shell/lineinput.h"
#include "textio/fen.h"
#include "textio/game.h"
#include "textio/notation.h"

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
        std::istringstream in(line);
        for (std::string w; in >> w;) prompt_words.push_back(w);
    }
    *word = std::move(prompt_words.front());
    prompt_words.pop_front();
    return true;
}

// Asks until the answer is one of the accepted numbers. A word that does not start
// with a number is skipped so that the question comes again on the next one; end
// of input gives false.
bool AskNumber(const char* question, int* answer, bool (*accept)(int)) {
    for (;;) {
        std::fputs(question, stderr);
        std::string word;
        if (!NextWord(&word)) return false;
        const char* p = word.c_str();
        int n = 0;
        if (ReadNumber(&p, &n) && accept(n)) {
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

void CloseBook() {
    if (book_file) std::fclose(book_file);
    book_file = nullptr;
}

} // namespace

void InitPositionTables() {
    Init_Pawn_Eval();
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

int RunEngine(int argc, char** argv) {
    NAME_EXE = argc > 0 ? argv[0] : "";
    book_s = "Tbook.bin";
    trace_file = "trace.txt";
    std::printf("\n");
    std::printf("\n* %s Chess Engine - Version %s -\n", NAME_EXE.c_str(), VERSION);
    std::printf("Usage: %s [-p<FENpositionFile>]\n\n", argc > 0 ? argv[0] : "");

    ReadIniFile();
    FillMaterialTables();
    Xoutput = OUTPUT_CONSOLE;
    std::printf("\nActived Book file: %s \n", book_s.c_str());
    InitPositionTables();
    StartingPosition();
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-p", 2) == 0) ReadFileFENPosition(argv[i] + 2);
    ResizeTables(STARTUP_TABLES_MB, TableZeroing::Background);
    SetSearchThreads(DEFAULT_SEARCH_THREADS);
    std::printf("\nMemory allocated for Hash Tables.\n");
    book_file = std::fopen(book_s.c_str(), "r");
    if (!book_file) std::fputs("Opening book missing.\n", stderr);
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
