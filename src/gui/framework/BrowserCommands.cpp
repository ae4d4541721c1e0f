/*
 * Supplies the command words for list navigation and the time formats on offer.
 */
#include "gui/framework/BrowserCommands.h"

QString GetNavigationCommandName(TBrowserCommand iCommand)
{
    // Indexed by enum value, so the order must follow TBrowserCommand: bcCursorUp is 3 and gives
    // "CURSOR UP". Values out of range give an empty string.
    static const char* const kNames[BrowserCommandCount]
        = { "FOCUS", "PREVIOUS", "NEXT", "CURSOR UP", "CURSOR DOWN", "CURSOR LEFT", "CURSOR RIGHT",
              "SELECT", "DESELECT", "TOGGLE SELECT", "SHOW", "HIDE", "SHOW/HIDE", "RELOAD",
              "INSERT", "INSERT CURSOR", "INSERT NEXT", "INSERT TOP", "INSERT BOTTOM" };
    if (iCommand < 0 || iCommand >= BrowserCommandCount)
        return {};
    return QString::fromLatin1(kNames[iCommand]);
}

QStringList TimeFormatList()
{
    return { QStringLiteral("hh:n!n:ss"), QStringLiteral("hh:n!n:ss.u"),
        QStringLiteral("hh:n!n:ss.zzz"), QStringLiteral("hh:nn:ss"), QStringLiteral("nn:s!s"),
        QStringLiteral("nn:s!s.u") };
}
