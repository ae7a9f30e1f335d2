// The front ends' settings, config.ini and the trace log. The settings of the
// lower layers live with them: piece values in position/state.h, the book's in
// textio/state.h, the search's (output mode, time, delta margin) in
// search/state.h, the hash tables in search/tables_memory.h.
#pragma once

// ---- config.cpp: the front ends' settings
constexpr int NAME_FIELD_SIZE = 64;
// The program's name as started (argv[0]).
extern char NAME_EXE[NAME_FIELD_SIZE];
// The opening-book file and the trace log file.
extern char book_s[NAME_FIELD_SIZE];
extern char trace_file[NAME_FIELD_SIZE];
// Non-zero: the protocol front ends log their traffic to the trace file.
extern int IsTraced;
// The side the engine plays: WHITE, BLACK or COMPUTER_NONE.
extern int ComputerSide;

// Copies text into a name field, cut to its 63 characters and a terminator.
void CopyNameField(char* field, const char* text);
void ReadIniFile();
// Applies one line of config.ini (already without its line end).
void ApplyIniLine(const char* line);
void trace(const char* msg);
