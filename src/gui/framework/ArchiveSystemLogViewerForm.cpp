/*
 * Shows one stored log file, read by a worker thread that the constructor starts. The worker
 * collects the entries or an error text and posts them to Read on the window's thread, which fills
 * the list and emits LoadFinished. The destructor raises the shared cancel flag and joins the
 * worker.
 */
#include "gui/framework/ArchiveSystemLogViewerForm.h"

#include "gui/framework/SystemLogViewerPresenter.h"

#include "core/Exception.h"
#include "core/ThreadBody.h"
#include "core/Translate.h"

#include <QFileInfo>

TArchiveSystemLogViewerForm::TArchiveSystemLogViewerForm(
    QWidget* iOwner, const QString& iFileName, const Ref<IInstanceData>& iInstance)
    : TBaseSystemLogViewerForm(iOwner, iInstance)
    , fFileName(iFileName)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(_("System Log") + QStringLiteral(" - ") + QFileInfo(iFileName).fileName());
    // The window outlives the thread (its destructor joins it), so the thread may post to
    // it; a post that the window does not live to take goes with the window.
    const std::shared_ptr<std::atomic<bool>> cancelled = fCancelled;
    fReader = StartThread(QStringLiteral("System Log Archive"), [this, cancelled, iFileName] {
        QList<TSystemLogEntry> entries;
        QString error;
        // Failures are turned into text here, so that Read can report them on the window's thread.
        try {
            entries = TSystemLogViewerPresenter::ReadArchive(iFileName, cancelled.get());
        } catch (const Exception& e) {
            error = e.Message();
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        }
        if (*cancelled)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, list = std::move(entries), error]() mutable { Read(std::move(list), error); },
            Qt::QueuedConnection);
    });
}

// The flag goes up before the join, so closing the window does not wait for a large file to be
// read to its end. Destroying a std::thread that is still joinable would terminate the program.
TArchiveSystemLogViewerForm::~TArchiveSystemLogViewerForm()
{
    *fCancelled = true;
    if (fReader.joinable())
        fReader.join();
}

void TArchiveSystemLogViewerForm::Read(QList<TSystemLogEntry> iEntries, const QString& iError)
{
    // Set on failure too, and before the signal, so a slot on LoadFinished sees Loaded() true and
    // can consult ReadError().
    fLoaded = true;
    if (iError.isEmpty())
        AddEntries(iEntries);
    else {
        fReadError = iError;
        setWindowTitle(windowTitle() + QStringLiteral(" (") + fReadError + QLatin1Char(')'));
    }
    emit LoadFinished();
}
