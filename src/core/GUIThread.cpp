#include "core/GUIThread.h"

#include <QCoreApplication>
#include <QThread>

bool IsGUIThread()
{
    // The class is asked by name: the core links Qt Core only.
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread()
        && application->inherits("QGuiApplication");
}
