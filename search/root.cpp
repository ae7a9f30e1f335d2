// The root driver: book, single replies, iterative deepening and reports.
#include "search/root.h"

MOVE PlayerMove;
