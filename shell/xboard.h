// The XBoard protocol's own routines besides its loop.
#pragma once

#include <cstdio>

// Edit mode: reads the lines after "edit" from the input reader and sets up the
// position they describe. Returns false when the lines leave a king off the
// board: the position before the edit is then kept.
bool ReadXboardPosition();
// The same, reading from in.
bool ReadXboardPositionFrom(FILE* in);
