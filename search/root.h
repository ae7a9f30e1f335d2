// The root driver.
#pragma once

#include "common/globals.h"
