#pragma once
// A library at the bottom: it must not reach up.
#include "high/high.h"
