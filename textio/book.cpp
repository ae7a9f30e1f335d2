// The opening book: the open book file and whether the game may still use it.
#include "textio/book.h"

FILE* book_file = nullptr;
int NotStartingPosition = 0;

// The book is not read yet: no line is known, so the search always decides.
int IsBookLine(int* choice, MOVE*, int, int) {
    *choice = -1;
    return 0;
}
