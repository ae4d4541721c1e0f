#pragma once

// The path of the program under test, the first argument of the test executable (set by
// its main before the tests run).

#include <QString>

inline QString& ProgramPath()
{
    static QString sPath;
    return sPath;
}
