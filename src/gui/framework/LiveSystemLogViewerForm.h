#pragma once

// TLiveSystemLogViewerForm: the system log viewer of the running instance. It shows the
// entries the system log keeps and adds the new ones as "SYSTEMLOG_LOG" brings them, also
// while hidden, gathered for at most 50 ms so that a burst costs the list a few
// insertions and not one each; every 10 seconds it forgets the rows the system log no longer keeps,
// so it never holds more than the log. A top-level window of its own (no owner window).
//
// CheckStartupErrors tells the user about the errors logged while the program started.
// Main thread.

#include "gui/framework/BaseSystemLogViewerForm.h"

class QTimer;

class TLiveSystemLogViewerForm : public TBaseSystemLogViewerForm {
    Q_OBJECT
public:
    explicit TLiveSystemLogViewerForm(const Ref<IInstanceData>& iInstance);

    // Adds the entries gathered so far (the gathering timer's work).
    void FlushPending();
    // Forgets the rows below the system log's first kept entry (the timer's work).
    void DropForgottenEntries();

    // With error entries in the system log: a dialog "Startup Errors" that lists them
    // (six at most; more: five and "+%d more") with "Continue" and "Show System Log".
    // The result is true when the user asked for the log; with iShowDialog the viewer
    // is shown here, modally. False without errors.
    static bool CheckStartupErrors(const Ref<IInstanceData>& iInstance, bool iShowDialog);

protected:
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    QTimer* fTimer = nullptr;
    QTimer* fFlushTimer = nullptr;
    QList<TSystemLogEntry> fPending;
    std::int64_t fLastQueued = -1;
};
