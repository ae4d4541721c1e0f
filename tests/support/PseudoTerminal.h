#pragma once

// A pseudo terminal in raw mode: a serial port of the instance is configured on its
// device name, and the test reads what arrives at the other end and writes to it.

#include <QByteArray>
#include <QString>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

class TPseudoTerminal {
public:
    TPseudoTerminal()
    {
        char name[256] = {};
        if (::openpty(&fMaster, &fSlave, name, nullptr, nullptr) != 0)
            return;
        termios raw {};
        ::tcgetattr(fSlave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(fSlave, TCSANOW, &raw);
        fName = QString::fromLocal8Bit(name);
    }
    ~TPseudoTerminal()
    {
        if (fSlave >= 0)
            ::close(fSlave);
        if (fMaster >= 0)
            ::close(fMaster);
    }
    TPseudoTerminal(const TPseudoTerminal&) = delete;
    TPseudoTerminal& operator=(const TPseudoTerminal&) = delete;

    const QString& Name() const { return fName; }
    // Writes all of iData to the other end; false when it could not.
    bool Write(const QByteArray& iData) const
    {
        qsizetype sent = 0;
        while (sent < iData.size()) {
            const ssize_t n
                = ::write(fMaster, iData.constData() + sent, size_t(iData.size() - sent));
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }
    // What arrived, once iSize bytes did or 10 seconds passed.
    QByteArray Read(qsizetype iSize)
    {
        QByteArray data;
        for (int i = 0; i < 100 && data.size() < iSize; ++i) {
            pollfd poll { fMaster, POLLIN, 0 };
            if (::poll(&poll, 1, 100) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(fMaster, buffer, sizeof buffer);
            if (n > 0)
                data.append(buffer, n);
        }
        return data;
    }

private:
    int fMaster = -1;
    int fSlave = -1;
    QString fName;
};

} // namespace testsupport
