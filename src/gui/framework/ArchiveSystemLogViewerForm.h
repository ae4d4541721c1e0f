#pragma once

// TArchiveSystemLogViewerForm: a system log viewer on one stored log file (one JSON
// entry a line; lines that are no entry are skipped). Captioned "System Log - " and the
// file's name; closing it frees it. The file is read on a worker thread, so that a large
// archive never holds up the program's windows; its entries are added at once when read.
// A file that cannot be read leaves the list empty and says why in the window. Main
// thread.

#include "gui/framework/BaseSystemLogViewerForm.h"

#include <atomic>
#include <memory>
#include <thread>

class TArchiveSystemLogViewerForm : public TBaseSystemLogViewerForm {
    Q_OBJECT
public:
    TArchiveSystemLogViewerForm(
        QWidget* iOwner, const QString& iFileName, const Ref<IInstanceData>& iInstance);
    // Waits for the worker, which stops at its next line.
    ~TArchiveSystemLogViewerForm() override;

    const QString& FileName() const { return fFileName; }
    // The worker has delivered its entries (or its error).
    bool Loaded() const { return fLoaded; }
    // Why the file could not be read; empty when it was.
    const QString& ReadError() const { return fReadError; }

signals:
    void LoadFinished();

private:
    void Read(QList<TSystemLogEntry> iEntries, const QString& iError);

    QString fFileName;
    QString fReadError;
    bool fLoaded = false;
    std::shared_ptr<std::atomic<bool>> fCancelled = std::make_shared<std::atomic<bool>>(false);
    // Joined when the window goes.
    std::thread fReader;
};
