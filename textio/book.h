// The opening book.
#pragma once

#include "common/globals.h"

// Book lines are read in pieces of at most this many characters.
constexpr int BOOK_LINE_SIZE = 1024;
// At most this many candidate moves are gathered by one lookup.
constexpr int MAX_BOOK_CANDIDATES = 9999;

// The candidates of the last lookup: indices into the caller's move list.
extern int MatchingBookMoves[MAX_BOOK_CANDIDATES];
// The line buffer; it holds the built-in line until a book file has been read.
extern char bline[BOOK_LINE_SIZE];

// 1 when a book move was chosen, its index in list stored in *choice.
int IsBookLine(int* choice, MOVE* list, int count, int engineSide);
// Each character exclusive-ored with the low byte of (key + its index); newlines
// stay newlines. Returns a new string the caller frees, or null.
char* xorify(const char* text, int key);
// The byte that character `index` of a book line becomes when scrambled with key;
// the line cannot be read back when it is a newline or a zero byte.
char ScrambledChar(char c, int index, int key);
