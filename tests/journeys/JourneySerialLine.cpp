/*
 * Ties the remote to the pseudo terminal through two configuration files, then sends it commands
 * as Latin-1 bytes.
 */
#include "journeys/JourneySerialLine.h"

#include "journeys/JourneyStation.h"

void TJourneySerialLine::Configure(const TJourneyStation& iStation) const
{
    iStation.WriteIni(QStringLiteral("serial"),
        { QStringLiteral("[COM1]"), QStringLiteral("Device=") + fTerminal.Name() });
    // Port repeats the section name of the serial file; the two must stay the same.
    iStation.WriteIni(QStringLiteral("remote"),
        { QStringLiteral("[Remote0]"), QStringLiteral("Type=Serial"), QStringLiteral("Port=COM1"),
            QStringLiteral("Enabled=on") });
}

bool TJourneySerialLine::Send(const QString& iLine) const
{
    return fTerminal.Write(iLine.toLatin1() + "\r");
}
