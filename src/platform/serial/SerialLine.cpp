#include "platform/serial/SerialLine.h"

#include "platform/thread/GuardedThread.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct TRate {
    std::int32_t Rate;
    speed_t Code;
};

constexpr std::array<TRate, 23> kRates { { { 50, B50 }, { 75, B75 }, { 110, B110 }, { 134, B134 },
    { 150, B150 }, { 200, B200 }, { 300, B300 }, { 600, B600 }, { 1200, B1200 }, { 1800, B1800 },
    { 2400, B2400 }, { 4800, B4800 }, { 9600, B9600 }, { 19200, B19200 }, { 38400, B38400 },
    { 57600, B57600 }, { 115200, B115200 }, { 230400, B230400 }, { 460800, B460800 },
    { 500000, B500000 }, { 576000, B576000 }, { 921600, B921600 }, { 1000000, B1000000 } } };

std::runtime_error SystemError(const QString& iPath, int iError)
{
    return std::runtime_error(
        (iPath + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(iError)))
            .toStdString());
}

speed_t RateCode(std::int32_t iRate)
{
    speed_t code = B50;
    for (const TRate& r : kRates)
        if (r.Rate <= iRate)
            code = r.Code;
    return code;
}

} // namespace

TSerialLine::~TSerialLine()
{
    Close();
}

bool TSerialLine::DeviceExists(const QString& iPath)
{
    struct stat st { };
    return ::stat(iPath.toLocal8Bit().constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

std::int32_t TSerialLine::SupportedBaudRate(std::int32_t iBaudRate)
{
    std::int32_t rate = kRates.front().Rate;
    for (const TRate& r : kRates)
        if (r.Rate <= iBaudRate)
            rate = r.Rate;
    return rate;
}

void TSerialLine::SetSettings(const TSettings& iSettings)
{
    fSettings = iSettings;
    if (fFD >= 0)
        Apply();
}

void TSerialLine::Open(const QString& iPath)
{
    if (fFD >= 0)
        return;
    int fd = ::open(iPath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw SystemError(iPath, errno);
    if (!::isatty(fd)) {
        ::close(fd);
        throw std::runtime_error((iPath + QStringLiteral(": not a serial line")).toStdString());
    }
    if (::pipe2(fWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        int error = errno;
        ::close(fd);
        throw SystemError(iPath, error);
    }
    fFD = fd;
    fPath = iPath;
    try {
        Apply();
    } catch (...) {
        Close();
        throw;
    }
    SetDTR(fDTR);
    fReader = platformthread::StartGuardedThread("serial reader", [this] { ReadLoop(); });
}

void TSerialLine::Close()
{
    if (fFD < 0)
        return;
    const char wake = 1;
    [[maybe_unused]] ssize_t n = ::write(fWakePipe[1], &wake, 1);
    if (fReader.joinable())
        fReader.join();
    ::close(fFD);
    ::close(fWakePipe[0]);
    ::close(fWakePipe[1]);
    fFD = -1;
    fWakePipe[0] = fWakePipe[1] = -1;
}

void TSerialLine::Apply()
{
    termios tio {};
    if (::tcgetattr(fFD, &tio) != 0)
        throw SystemError(fPath, errno);
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    switch (fSettings.DataBits) {
    case 5:
        tio.c_cflag |= CS5;
        break;
    case 6:
        tio.c_cflag |= CS6;
        break;
    case 7:
        tio.c_cflag |= CS7;
        break;
    default:
        tio.c_cflag |= CS8;
        break;
    }
    switch (fSettings.Parity) {
    case TParity::None:
        break;
    case TParity::Odd:
        tio.c_cflag |= PARENB | PARODD;
        break;
    case TParity::Even:
        tio.c_cflag |= PARENB;
        break;
    case TParity::Mark:
        tio.c_cflag |= PARENB | PARODD | CMSPAR;
        break;
    case TParity::Space:
        tio.c_cflag |= PARENB | CMSPAR;
        break;
    }
    if (fSettings.StopBits >= 2)
        tio.c_cflag |= CSTOPB;
    if (fSettings.UseRTS || fSettings.RequireCTS)
        tio.c_cflag |= CRTSCTS;
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    speed_t speed = RateCode(fSettings.BaudRate);
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    if (::tcsetattr(fFD, TCSANOW, &tio) != 0)
        throw SystemError(fPath, errno);
}

void TSerialLine::SetDTR(bool iValue)
{
    fDTR = iValue;
    if (fFD < 0)
        return;
    int bits = TIOCM_DTR;
    // A pseudo terminal has no modem lines; the call fails there and changes nothing.
    ::ioctl(fFD, iValue ? TIOCMBIS : TIOCMBIC, &bits);
}

void TSerialLine::Write(const QByteArray& iData)
{
    std::lock_guard<std::mutex> guard(fWriteLock);
    if (fFD < 0)
        throw std::runtime_error((fPath + QStringLiteral(": the line is not open")).toStdString());
    qsizetype done = 0;
    while (done < iData.size()) {
        ssize_t n
            = ::write(fFD, iData.constData() + done, static_cast<size_t>(iData.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p { fFD, POLLOUT, 0 };
            if (::poll(&p, 1, 5000) <= 0)
                throw std::runtime_error(
                    (fPath + QStringLiteral(": write timed out")).toStdString());
            continue;
        }
        throw SystemError(fPath, errno);
    }
}

void TSerialLine::ReadLoop()
{
    std::array<char, 4096> buffer {};
    for (;;) {
        std::array<pollfd, 2> fds { pollfd { fFD, POLLIN, 0 }, pollfd { fWakePipe[0], POLLIN, 0 } };
        int r = ::poll(fds.data(), fds.size(), -1);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0)
            return;
        int error = 0;
        bool ended = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        if ((fds[0].revents & POLLIN) != 0) {
            ssize_t n = ::read(fFD, buffer.data(), buffer.size());
            if (n > 0) {
                if (fHandler)
                    fHandler(QByteArray(buffer.data(), n));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            // A raw line that reads nothing, or fails, has gone away.
            error = n < 0 ? errno : 0;
            ended = true;
        }
        if (ended) {
            if (fHangUpHandler)
                fHangUpHandler(error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                                          : QStringLiteral("the line hung up"));
            // Wait for the close rather than spin on a line that is gone.
            pollfd wake { fWakePipe[0], POLLIN, 0 };
            while (::poll(&wake, 1, -1) < 0 && errno == EINTR) { }
            return;
        }
    }
}
