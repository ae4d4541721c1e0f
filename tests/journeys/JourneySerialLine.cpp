#include "journeys/JourneySerialLine.h"

#include "journeys/JourneyStation.h"

#include <pty.h>
#include <termios.h>
#include <unistd.h>

TJourneySerialLine::TJourneySerialLine()
{
    char name[256] = {};
    if (::openpty(&fMaster, &fSlave, name, nullptr, nullptr) != 0) {
        fMaster = fSlave = -1;
        return;
    }
    termios raw {};
    ::tcgetattr(fSlave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(fSlave, TCSANOW, &raw);
    fName = QString::fromLocal8Bit(name);
}

TJourneySerialLine::~TJourneySerialLine()
{
    if (fSlave >= 0)
        ::close(fSlave);
    if (fMaster >= 0)
        ::close(fMaster);
}

void TJourneySerialLine::Configure(const TJourneyStation& iStation) const
{
    iStation.WriteIni(
        QStringLiteral("serial"), { QStringLiteral("[COM1]"), QStringLiteral("Device=") + fName });
    iStation.WriteIni(QStringLiteral("remote"),
        { QStringLiteral("[Remote0]"), QStringLiteral("Type=Serial"), QStringLiteral("Port=COM1"),
            QStringLiteral("Enabled=on") });
}

bool TJourneySerialLine::Send(const QString& iLine) const
{
    const QByteArray data = iLine.toLatin1() + "\r";
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::write(fMaster, data.constData() + sent, size_t(data.size() - sent));
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}
