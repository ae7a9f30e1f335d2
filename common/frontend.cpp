/*
 * Defines two front-end globals; static zeroing makes PlayerMove start as no move.
 */
#include "common/frontend.h"

int Xoutput = OUTPUT_QUIET;
MOVE PlayerMove;
