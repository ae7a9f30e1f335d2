// What the XBoard and UCI front ends share: their start and their loop, and the
// text of a principal variation.
#pragma once

#include <string>

#include "common/types.h"
#include "shell/input.h"
#include "shell/lineinput.h"

// What a protocol does with one input line; false ends the protocol.
using LineHandler = bool (*)(LineRead got, const std::string& line);
// Whether the engine is to think now.
using TurnPredicate = bool (*)();
// The engine's turn; false when its search was abandoned for a command that came
// in meanwhile, which must then be handled before the engine thinks again.
using EngineTurnFunction = bool (*)();

// The state both protocols start from: White to move, the engine passive with the
// default time per move, the interrupt signal that interfaces send ignored, and
// the input reader running with the protocol's urgency rule.
void StartProtocol(UrgencyRule rule);
// Tells the running search that the urgency rule has set a flag for it: it looks
// at its next clock check.
void WakeSearch();
// The engine thinks whenever the predicate says so; otherwise the next input line
// is read and handled. Returns at the end of input or when the handler says so.
void RunProtocol(TurnPredicate engines_turn, EngineTurnFunction engine_turn, LineHandler handle);

// The moves of a line as text, blank-separated, the first marked with '!' when
// mark is set; then a line end.
void PrintPvLine(const LINE* line, bool mark);
