// Killer and history tables: the search's memory for ordering quiet moves.
#pragma once

#include "common/globals.h"

void ResetHistory();
