// A weight table as a C++ source file: the file a tuner writes and the build
// compiles (it defines TUNED_WEIGHTS), and that the tuner reads back to start
// from. Every entry is one line "w.name[index] = {mg, eg};" (no index for a
// single entry, two for a two-row one); entries not written are 0.
#pragma once

#include <string>

#include "eval/weights.h"

// Writes table w, with about as its header comment. False, with the reason, when
// the file cannot be written.
bool WriteWeightsFile(const std::string& path, const EvalWeights& w, const std::string& about,
                      std::string* error);
// Reads a file WriteWeightsFile wrote into *w. False, with the line that is not
// understood, otherwise; *w is then unchanged.
bool ReadWeightsFile(const std::string& path, EvalWeights* w, std::string* error);
