#pragma once

// The test programs' precompiled header: everything the game's files share, and GoogleTest.
#include "common.h"

#include <gtest/gtest.h>
