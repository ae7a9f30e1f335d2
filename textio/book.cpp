// The opening book: the open book file and whether the game may still use it.
#include "textio/book.h"

FILE* book_file = nullptr;
int NotStartingPosition = 0;
