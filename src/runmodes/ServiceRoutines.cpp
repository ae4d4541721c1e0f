/*
 * Prints service messages and derives lock names from root folders.
 */
#include "runmodes/ServiceRoutines.h"

#include "core/TextRoutines.h"

#include <QLocale>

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

QString ServiceLockName(const QString& iPrefix, const QString& iRootFolder, const QString& iSuffix)
{
    QString folder = QLocale().toUpper(iRootFolder);
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    // "/srv/one/" and "/SRV/One" both give "/SRV/ONE" before the suffix is added, hence the same
    // lock name.
    return iPrefix + u' ' + MD5HexLower(folder + iSuffix);
}
