// The front ends' settings, config.ini and the trace log. The settings of the
// lower layers live with them: piece values in position/state.h, the book's in
// textio/state.h, the output mode in common/frontend.h, what every search is
// handed (time, threads, delta margin) in shell/searchsettings.h, the hash tables
// in search/tables_memory.h.
#pragma once

#include <cstddef>
#include <string>

// ---- config.cpp: the front ends' settings
// The program's name as started (argv[0]).
extern std::string NAME_EXE;
// The opening-book file and the trace log file.
extern std::string book_s;
// The engine's own text book, the book when config.ini names none.
inline constexpr const char* TEXT_BOOK_NAME = "Tbook.bin";
extern std::string trace_file;
// The folders of the Gaviota endgame tables that start-up loads (TBPATH); empty
// for none.
extern std::string table_path;
// Non-zero: the protocol front ends log their traffic to the trace file.
extern int IsTraced;
// The side the engine plays: WHITE, BLACK or COMPUTER_NONE.
extern int ComputerSide;

// A file name of config.ini longer than this is refused.
constexpr std::size_t MAX_FILE_NAME = 4095;
// config.ini lines longer than this are refused whole.
constexpr std::size_t MAX_INI_LINE = 8192;
// Reads config.ini, the first found where the engine looks for its files
// (shell/datafiles.h), reporting each line it refuses.
void ReadIniFile();
// Applies one line of config.ini (without its line end). Returns "" when the line
// is taken or says nothing (a comment, a blank line, an unknown key, an empty
// value), else why it is refused; a refused line changes nothing.
std::string ApplyIniLine(const std::string& line);
void trace(const char* msg);
// Whether a book name of config.ini's BOOK= names a polyglot book: one that ends
// in ".bin", other than the text book's own name.
bool IsPolyglotBookName(const std::string& name);
// Reads the polyglot book called name, found where the engine looks for its
// files (shell/datafiles.h). Returns "" or why it was refused, and then no
// polyglot book is in force (textio/polyglot.h).
std::string OpenPolyglotBook(const std::string& name);
// The front ends' BookFile option: no polyglot book for an empty value or
// "<empty>", else the book read from the file it names. Returns what to tell
// the user ("BookFile NAME: N entries", or "BookFile NAME: why; no polyglot
// book" with *refused set), or "" when the value turned the book off.
std::string SetBookFileOption(const std::string& value, bool* refused);
