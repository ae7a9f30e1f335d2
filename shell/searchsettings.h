// What the front ends hand every search they start: the threads, the deepest
// iteration, the margin of config.ini, the opponent's last move; and the thinking
// time of the next move, which each front end turns into its limits.
#pragma once

#include <string>

#include "search/limits.h"

// Thinking time of the next root search, in milliseconds.
extern int max_time;
// Margin of delta pruning in the quiescence search (config.ini DELTAMARGIN).
extern int DELTAMARGIN;
// The deepest iteration of any search a front end starts (MAX_PLY).
extern int MaxSearchDepth;

// The engine's threads when no front end has set a number. (A search whose
// limits name none, in the tests and tools, takes one.)
constexpr int DEFAULT_SEARCH_THREADS = 2;
// Sets the number of threads of the next searches (main thread included), held
// to 1 .. MAX_SEARCH_THREADS.
void SetSearchThreads(int threads);
int SearchThreads();

// The lines each search reports (MultiPV), held to 1 .. MAX_MULTIPV.
void SetMultiPv(int lines);
int MultiPv();

// The playing level (search/level.h): the rating, held to LEVEL_ELO_MIN ..
// LEVEL_ELO_MAX, and whether it is in force; full strength when it is not.
constexpr int DEFAULT_LEVEL_ELO = 1500;
void SetLevelElo(int elo);
int LevelElo();
void SetLimitStrength(bool on);
bool LimitStrength();

// The entry of SEARCH_STYLES (search/style.h) of that name, matched in either
// case; null for none.
const NamedStyle* FindSearchStyle(const std::string& name);
// The style of the next searches by its name in SEARCH_STYLES (search/style.h),
// matched in either case; false, and no change, for an unknown name.
bool SetSearchStyle(const std::string& name);
// The name of the style in force.
const char* SearchStyleName();
// The names of the styles, as a protocol lists them: each preceded by before.
std::string SearchStyleNames(const std::string& before);

// The limits every search of a front end starts from: the settings above, the
// opponent's last move (common/frontend.h) and the front end's reporter (null:
// none). The front end adds the clock and the other limits of the search.
SearchLimits FrontEndLimits(SearchReporter* reporter);
