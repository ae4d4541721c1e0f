#pragma once

// TArchiveSystemLogViewerForm: a system log viewer on one stored log file (one JSON
// entry a line; lines that are no entry are skipped). Captioned "System Log - " and the
// file's name; closing it frees it. A file that cannot be read leaves the list empty and
// says why in the window. Main thread.

#include "gui/framework/BaseSystemLogViewerForm.h"

class TArchiveSystemLogViewerForm : public TBaseSystemLogViewerForm {
    Q_OBJECT
public:
    TArchiveSystemLogViewerForm(
        QWidget* iOwner, const QString& iFileName, const Ref<IInstanceData>& iInstance);

    const QString& FileName() const { return fFileName; }
    // Why the file could not be read; empty when it was.
    const QString& ReadError() const { return fReadError; }

private:
    QString fFileName;
    QString fReadError;
};
