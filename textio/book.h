// The opening book.
#pragma once

#include "common/globals.h"

// 1 when a book move was chosen, its index in list stored in *choice.
int IsBookLine(int* choice, MOVE* list, int count, int engineSide);
// Each character exclusive-ored with the low byte of (key + its index); newlines
// stay newlines. Returns a new string the caller frees, or null.
char* xorify(const char* text, int key);
