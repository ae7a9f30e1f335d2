// The main search, its clock, the transposition tables and the light searches.
#pragma once

#include <cstdint>

#include "common/clock.h"
#include "position/state.h"
#include "search/state.h"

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
void InitTime();
int CheckTime();
// The light search and quiescence never look at the clock, and in a normal
// position they take milliseconds; but a board crowded with queens can make their
// capture sequences run for hours. While a root search has the limit armed,
// CheckOverrun sets SearchOverrun once the clock is a second past the stop time,
// and quiescence then stands pat everywhere. Arming clears SearchOverrun.
extern int SearchOverrun;
void ArmOverrunLimit(bool armed);
void CheckOverrun();

// tt.cpp
int Check_TT_PV(const tt_st* table, int depth, uint64_t position_key, int* value_out,
                MOVE* move_out);
int Check_TT(const tt_st* table, int alpha, int beta, int depth, uint64_t position_key,
             int* value_out, MOVE* move_out);
void Update_TT(tt_st* table, int depth, int value, int bound, uint64_t position_key, MOVE move);

// quiescence.cpp
int Quiescence(int alpha, int beta, int side);
int Negalight(int depth, int alpha, int beta, int side);
int PlayAndSortMoves(MOVE* list, int count, int side, int depth, int k);

// negascout.cpp
extern const int FutilityMargins[4];
int FutilityPruning(int depth, int eval, int threshold);
int ReverseFutilityPruning(int depth, int eval, int beta);
int NegaScout(int allow_null, int ply, LINE* pv, MOVE* list, int count, int depth, int alpha,
              int beta, int side, int* best_index, int pv_node, int in_check, const MOVE* hint,
              int follow_pv);
void OutputDanger(int depth, int fail_score, const MOVE* reply);

// history.cpp: the search's updates of the killer and history tables.
void UpdateKillers(int side, int ply, MOVE move);
void UpdateHistory(int side, int piece_code, int to, int depth);
