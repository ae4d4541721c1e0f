#pragma once

// Long work with a progress window. TProgressFormIndicator runs the work on a worker
// thread while the main thread keeps serving its event loop, so every window stays
// responsive; the work reports through the IProgressIndicator it is given. Cancel in the
// window makes the work's next progress call raise EProgressAborted, which unwinds it.
// A counted phase hands out nested indicators, each a line in the window's task tree
// (a dummy when nesting was not allowed); a nested task that ends steps its parent on.
//
// When the work ends the window closes, unless it is to stay (acNever, or acNoErrors
// with errors reported and the user did not cancel): then its button reads "Close" and
// the window frees itself when closed. Run on the main thread; the indicators may be used
// from any thread.

#include "core/Exception.h"
#include "core/ProgressAborted.h"
#include "core/ProgressIndicatorIntf.h"

#include <QString>

#include <functional>
#include <memory>

class IInstanceData;
class QWidget;
class TProgressForm;
struct TProgressRun;

class TProgressFormIndicator {
public:
    // iOwner (optional) is disabled while the work runs; the window stays above it.
    TProgressFormIndicator(const Ref<IInstanceData>& iInstance, const QString& iTitle,
        bool iAllowSubIndicators, TAutoClose iAutoClose, QWidget* iOwner);
    ~TProgressFormIndicator();
    TProgressFormIndicator(const TProgressFormIndicator&) = delete;
    TProgressFormIndicator& operator=(const TProgressFormIndicator&) = delete;

    // The window, made at construction (shown once the work starts a phase or reports an
    // error); after Run it is gone unless it stayed open.
    TProgressForm* Form() const;

    // Runs iWork off the main thread and waits for it, serving events. False when the
    // user cancelled; the work's own failures are raised again here.
    bool Run(const std::function<void(const Ref<IProgressIndicator>&)>& iWork);

    // The main task's error count at the end of the run.
    int ErrorCount() const;

private:
    std::shared_ptr<TProgressRun> fRun;
};
