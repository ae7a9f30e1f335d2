// FEN text in and out.
#pragma once

// Replaces the position by the one in text; returns WHITE or BLACK for the side
// to move. Bad text ends the program with a message.
int LoadFENPosition(const char* text);
// Loads every position line of a file in turn; '#' lines are comments.
void ReadFileFENPosition(const char* path);
// The current position as FEN text, in a buffer the next call overwrites.
const char* ShowFENPosition();
