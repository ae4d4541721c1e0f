#pragma once

// Small helpers of the connections that talk to sockets and encoder programs themselves.

#include <QString>

// The system's text for an errno value.
QString ErrnoText(int iError);
// Closes the descriptor when open and marks it closed (-1).
void CloseFd(int& ioFd);
