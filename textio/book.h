// The opening book.
#pragma once

#include "textio/state.h"

// 1 when a book move was chosen, its index in list stored in *choice.
int IsBookLine(int* choice, MOVE* list, int count, int engineSide);
// The book probe every front end hands to the search: the polyglot book when one
// is in force (textio/polyglot.h), else the text book.
int ProbeBooks(int* choice, MOVE* list, int count, int engineSide);
// Each character exclusive-ored with the low byte of (key + its index); newlines
// stay newlines. Returns a new string the caller frees, or null.
char* xorify(const char* text, int key);
// The byte that character `index` of a book line becomes when scrambled with key;
// the line cannot be read back when it is a newline or a zero byte.
char ScrambledChar(char c, int index, int key);
