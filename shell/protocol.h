// What the XBoard and UCI front ends share: their start and their loop.
#pragma once

#include <string>

#include "shell/lineinput.h"

// What a protocol does with one input line; false ends the protocol.
using LineHandler = bool (*)(LineRead got, const std::string& line);

// The state both protocols start from: White to move, the engine passive with the
// default time per move, and the interrupt signal that interfaces send ignored.
void StartProtocol();
// The engine moves whenever it is its turn; otherwise the next input line is read
// and handled. Returns at the end of input or when the handler says so.
void RunProtocol(void (*engine_turn)(), LineHandler handle);
