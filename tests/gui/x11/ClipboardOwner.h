#pragma once

// Who owns the X clipboard in the clipboard tests: this process, or xclip as another
// program offering data under one target.

#include "gui/framework/Clipboard.h"

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QProcess>
#include <QThread>
#include <QWidget>

// Takes the clipboard for this process. X refuses a new owner whose time is older than
// the selection's last change: after another program took the clipboard, this process
// needs an event with a newer server time first. A user's key press is one; here a
// property change on a window of ours is (Qt takes the server time from it).
inline bool TakeClipboardBack()
{
    QWidget window;
    window.resize(40, 40);
    window.show();
    for (int i = 0; i < 500; ++i) {
        window.setWindowTitle(QString::number(i));
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QApplication::clipboard()->setText(QStringLiteral("just text"));
        if (QApplication::clipboard()->ownsClipboard())
            return true;
        QThread::msleep(5);
    }
    return false;
}

// Starts xclip offering iData under iTarget (it owns the clipboard until another program
// takes it) and waits until this process sees the offer (iSeen). False when it does not.
template <class F>
bool OfferByXclip(QProcess& iXclip, const QString& iTarget, const QByteArray& iData, F iSeen)
{
    EmptyAppClipboard();
    iXclip.start(QStringLiteral("xclip"), { "-i", "-selection", "clipboard", "-t", iTarget });
    if (!iXclip.waitForStarted(30000))
        return false;
    iXclip.write(iData);
    iXclip.closeWriteChannel();
    for (int i = 0; i < 3000; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
        if (!QApplication::clipboard()->ownsClipboard() && iSeen())
            return true;
    }
    return false;
}
