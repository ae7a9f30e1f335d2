// Settings, config.ini, the trace log and the allocation of the hash tables.
#pragma once

#include "common/globals.h"

// Copies text into a name field, cut to its 63 characters and a terminator.
void CopyNameField(char* field, const char* text);
void ReadIniFile();
// Applies one line of config.ini (already without its line end).
void ApplyIniLine(const char* line);
void trace(const char* msg);
// Allocates the three hash tables zeroed; exits with the message on failure.
void AllocateHashTables();
void ReleaseHashTables();
