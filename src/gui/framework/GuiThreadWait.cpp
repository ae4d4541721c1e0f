/*
 * Runs a function on a worker thread while a local event loop keeps the calling thread responsive.
 */
#include "gui/framework/GuiThreadWait.h"

#include "core/ThreadBody.h"

#include <QEventLoop>

#include <exception>
#include <thread>

void RunOffGuiThread(const QString& iThreadName, const std::function<void()>& iWork)
{
    std::exception_ptr failure;
    QEventLoop loop;
    std::thread worker = StartThread(iThreadName, [&] {
        try {
            iWork();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued: delivered once the loop below runs, however early the work ends.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Joining first ends the worker's use of the captured locals and makes its write to failure
    // visible before the test below.
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
