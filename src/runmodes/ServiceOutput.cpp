/*
 * Writes each line with its line break in one call, in the local encoding.
 */
#include "runmodes/ServiceOutput.h"

#include <QString>

#include <cstdio>

void SayLine(const QString& iLine)
{
    std::fputs(qPrintable(iLine + u'\n'), stdout);
    std::fflush(stdout);
}

void ComplainLine(const QString& iLine)
{
    std::fputs(qPrintable(iLine + u'\n'), stderr);
}
