/*
 * Turns a legacy I/O address into an object that reads and writes one port register through ppdev.
 * The address is matched against the base addresses in the kernel's list, the node of the port
 * found is opened, and the descriptor goes to the register object, which closes it when destroyed.
 * A read or write is one ioctl inside a claim, and the claim is given back when the call leaves,
 * by return or by exception.
 */
#include "platform/parport/ParallelPort.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

std::string Text(const QString& iText)
{
    return iText.toStdString();
}

class TPpdevRegister final : public TPortRegister {
public:
    TPpdevRegister(int iFD, TParallelRegister iRegister)
        : fFD(iFD)
        , fRegister(iRegister)
    {
    }
    ~TPpdevRegister() override { ::close(fFD); }

    std::uint8_t Read() override
    {
        TClaim claim(fFD);
        unsigned char value = 0;
        const unsigned long request = fRegister == TParallelRegister::Data ? PPRDATA
            : fRegister == TParallelRegister::Status                       ? PPRSTATUS
                                                                           : PPRCONTROL;
        if (::ioctl(fFD, request, &value) != 0)
            Fail("read");
        return value;
    }

    void Write(std::uint8_t iValue) override
    {
        // This test comes before the claim, so a refused write does not touch the port.
        if (fRegister == TParallelRegister::Status)
            throw EParallelPortError("the status register of a parallel port is read-only");
        TClaim claim(fFD);
        unsigned char value = iValue;
        if (::ioctl(fFD, fRegister == TParallelRegister::Data ? PPWDATA : PPWCONTROL, &value) != 0)
            Fail("write");
    }

private:
    struct TClaim {
        explicit TClaim(int iFD)
            : FD(iFD)
        {
            // When the claim fails the constructor throws, so the destructor does not run and
            // nothing is released that was not claimed.
            if (::ioctl(FD, PPCLAIM) != 0)
                Fail("claim");
        }
        ~TClaim() { ::ioctl(FD, PPRELEASE); }
        int FD;
    };

    [[noreturn]] static void Fail(const char* iWhat)
    {
        // The text of errno is taken while the exception is built, before unwinding runs the
        // release ioctl, which could set errno anew.
        throw EParallelPortError(
            std::string("cannot ") + iWhat + " the parallel port: " + std::strerror(errno));
    }

    int fFD;
    TParallelRegister fRegister;
};

} // namespace

TParallelAddress FindParallelRegister(std::uint16_t iAddress, const QString& iProcRoot)
{
    // The anchors and the digits skip entries without a port number; the digits become Port.
    static const QRegularExpression sName(QStringLiteral("^parport(\\d+)$"));
    const QDir root(iProcRoot);
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = sName.match(name);
        if (!match.hasMatch())
            continue;
        QFile file(root.filePath(name + QStringLiteral("/base-addr")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // "888\t1912": the base address and the extended one, in decimal.
        bool ok = false;
        const int base
            = QString::fromLatin1(file.readAll()).simplified().section(' ', 0, 0).toInt(&ok);
        // With base 888 (0x378) the addresses 888 to 890 match, so 889 yields the status register.
        // An unreadable or non-positive base means the next entry is tried.
        if (!ok || base <= 0 || iAddress < base || iAddress > base + 2)
            continue;
        TParallelAddress result;
        result.Port = match.captured(1).toInt();
        result.Register = iAddress == base ? TParallelRegister::Data
            : iAddress == base + 1         ? TParallelRegister::Status
                                           : TParallelRegister::Control;
        return result;
    }
    throw EParallelPortError(
        Text(QStringLiteral("I/O address %1 is no register of a parallel port of this computer")
                 .arg(QStringLiteral("%1").arg(iAddress, 4, 16, QLatin1Char('0')).toUpper())));
}

std::unique_ptr<TPortRegister> OpenParallelRegister(
    std::uint16_t iAddress, const QString& iProcRoot, const QString& iDeviceRoot)
{
    const TParallelAddress address = FindParallelRegister(iAddress, iProcRoot);
    const QString node = QStringLiteral("%1/parport%2").arg(iDeviceRoot).arg(address.Port);
    const int fd = ::open(QFile::encodeName(node).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved first because building the text below may change it.
        const int error = errno;
        QString text = QStringLiteral("cannot open %1: %2")
                           .arg(node, QString::fromLocal8Bit(std::strerror(error)));
        if (error == EACCES)
            text += QStringLiteral(" (the user needs access to it, as a member of its group)");
        throw EParallelPortError(Text(text));
    }
    return std::make_unique<TPpdevRegister>(fd, address.Register);
}
