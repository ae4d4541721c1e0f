/*
 * Builds the help text as a list of lines, fixed ones first and then one for each offered run
 * mode, and recognizes the argument that asks for it. The modes come from the same offers as
 * start-up's choice, so the default mark follows SelectMainWindowOffer.
 */
#include "runmodes/Usage.h"

#include "runmodes/RunMode.h"

#include "app/startup/Startup.h"

#include <QStringList>

QString UsageText(const QList<TMainWindowOffer>& iOffers)
{
    QStringList lines = {
        QStringLiteral("Usage: quorvane [options] [files to open]"),
        QString(),
        QStringLiteral("Options:"),
        QStringLiteral("  -rootfolder <folder>   the instance's root folder; its settings are in "
                       "<folder>/config"),
        QStringLiteral("  -mode <mode>           the run mode (else the local setting \"RunMode\", "
                       "else the default)"),
        QStringLiteral("  -instancename <name>   the name of this instance"),
        QStringLiteral("  -icontext <text>       the text shown on the program's icon"),
        QStringLiteral("  -sleep <seconds>       wait this long before starting"),
        QStringLiteral("  --help                 show this text and end"),
        QString(),
        QStringLiteral("Run modes:"),
    };
    // The empty identifier stands for a command line without "-mode".
    const TMainWindowOffer* chosen = SelectMainWindowOffer(iOffers, QString());
    for (const TMainWindowOffer& offer : iOffers) {
        const TRunMode* mode = FindRunMode(offer.MainWindowClass);
        // An offer may lack its class, or have a class without a Create function; both count as
        // not built.
        const bool built = offer.MainWindowClass && offer.MainWindowClass->Create;
        // leftJustified pads but does not cut: "vt" gets nine spaces to fill 11 columns, while a
        // longer text pushes the rest of its line to the right.
        QString line = QStringLiteral("  %1 %2 %3")
                           .arg(offer.Identifier.leftJustified(11),
                               (mode ? mode->Description : QString()).leftJustified(40),
                               built ? QStringLiteral("built") : QStringLiteral("not built yet"));
        // Compares addresses, which works because the loop walks iOffers by reference; a loop over
        // copies would never match.
        if (chosen && &offer == chosen)
            line += QStringLiteral(" (default)");
        lines.append(line);
    }
    lines.append(QString());
    lines.append(QStringLiteral("A run mode that is not built yet, or not offered, ends with exit "
                                "status %1.")
                     .arg(ExitRunModeNotAvailable));
    return lines.join(u'\n') + u'\n';
}

bool AsksForUsage(const QStringList& iArguments)
{
    // The match is exact and case-sensitive, at any position after the program's name.
    return iArguments.mid(1).contains(QStringLiteral("--help"));
}
