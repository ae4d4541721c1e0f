#pragma once

// The main of a program test that builds a windowed run mode in its own process: the
// program's application object and its modules, as the windowed run modes have them, then
// the tests.

#include "runmodes/GuardedApplication.h"
#include "runmodes/ProgramModules.h"

#include <gtest/gtest.h>

inline int RunWindowedProgramTests(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TGuardedApplication application(argc, argv);
    RegisterProgramModules();
    return RUN_ALL_TESTS();
}
