// The opening book.
#pragma once

#include "common/globals.h"
