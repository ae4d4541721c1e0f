/*
 * Wraps strerror and close; a repeated CloseFd on one variable does nothing.
 */
#include "encoder/PosixRoutines.h"

#include <cstring>

#include <unistd.h>

QString ErrnoText(int iError)
{
    return QString::fromLocal8Bit(std::strerror(iError));
}

void CloseFd(int& ioFd)
{
    if (ioFd >= 0)
        ::close(ioFd);
    ioFd = -1;
}
