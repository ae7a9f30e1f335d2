// The main search, its clock, the transposition tables and the light searches.
#pragma once

#include <cstdint>

#include "common/globals.h"

// Root and clock state shared by the search and the root driver.
extern int Starting_Mv;
extern uint64_t g_nodes;
extern int start_time;
extern int stop_time;
extern int TimeIsUp;
extern int danger;
extern int ngmax;
extern LINE GlobalPV;

// clock.cpp
int GetMillisecs();
void InitTime();
int CheckTime();
