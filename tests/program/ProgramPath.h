#pragma once

// The path of the program under test, the first argument of the test executable (set by
// its main before the tests run).

#include <QString>

#include <gtest/gtest.h>

inline QString& ProgramPath()
{
    static QString sPath;
    return sPath;
}

// The main of a program test: the path from the first argument, then the tests.
inline int RunProgramTests(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1)
        ProgramPath() = QString::fromLocal8Bit(argv[1]);
    return RUN_ALL_TESTS();
}
