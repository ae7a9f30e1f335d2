// The search's settings, with their defaults; front ends and config.ini change them.
#include "search/state.h"

int Xoutput = OUTPUT_QUIET;
int max_time = 180000;
int DELTAMARGIN = 200;
