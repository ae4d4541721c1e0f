/*
 * Shows one phase of work in the window's status bar: a start fills the status text and bar and
 * disables the window, position reports move the bar, and the destructor undoes it. The counters
 * live in the indicator and are used by the calling thread, while what the widgets show lives in a
 * shared TShown that OnMainThread's work alone touches. That work captures copies of the view and
 * the shared state instead of the indicator, so it can still run after the indicator is gone.
 */
#include "gui/database/DBMainFormProgressIndicator.h"

#include "gui/framework/MessageDialogs.h"

#include "core/DummyProgressIndicator.h"
#include "core/Exception.h"
#include "core/FreezeDetection.h"
#include "core/StringsIntf.h"

#include <QApplication>
#include <QMetaObject>
#include <QProgressBar>
#include <QThread>
#include <QWidget>

#include <algorithm>

TDBMainFormProgressIndicator::TDBMainFormProgressIndicator(
    TDBMainFormProgressView iView, const QString& iTitle)
    : fView(std::move(iView))
    , fTitle(iTitle)
    , fShown(std::make_shared<TShown>())
{
}

TDBMainFormProgressIndicator::~TDBMainFormProgressIndicator()
{
    // Without a start nothing was changed, so there is nothing to put back.
    if (!fStarted)
        return;
    OnMainThread([view = fView, shown = fShown] {
        // Set even when nothing is shown yet: a start still waiting in the queue sees it and
        // leaves the window alone.
        shown->Over = true;
        if (!shown->Shown)
            return;
        if (view.Bar)
            view.Bar->hide();
        if (view.SetStatusText)
            view.SetStatusText(shown->OldStatusText);
        // Must come before setFocus, since a disabled widget does not take the focus.
        if (view.Window)
            view.Window->setEnabled(true);
        if (shown->Focus)
            shown->Focus->setFocus();
    });
}

void TDBMainFormProgressIndicator::OnMainThread(std::function<void()> iWork) const
{
    QCoreApplication* application = QCoreApplication::instance();
    // Work called on the main thread runs at once, ahead of anything a worker has queued but the
    // event loop has not reached.
    if (!application || QThread::currentThread() == application->thread()) {
        iWork();
        return;
    }
    // Queued on the application object, so that the work is done even when the window
    // went meanwhile (the widgets are guarded).
    QMetaObject::invokeMethod(application, std::move(iWork), Qt::QueuedConnection);
}

void TDBMainFormProgressIndicator::Start(std::int64_t iMaximum)
{
    if (fStarted)
        throw Exception(QStringLiteral("Progress indicator already started"));
    fStarted = true;
    fMax = iMaximum;
    fPosition = 0;
    // Matches the 0 the bar starts with, so positions that still truncate to 0 queue no update.
    fLastProgressPosition = 0;
    OnMainThread([view = fView, shown = fShown, title = fTitle, bar = iMaximum > 0] {
        if (shown->Over)
            return;
        shown->Shown = true;
        if (view.Bar && bar) {
            view.Bar->setRange(0, kBarRange);
            view.Bar->setValue(0);
            view.Bar->show();
        }
        // Read before the title is set, or the end would put the title back.
        shown->OldStatusText = view.StatusText ? view.StatusText() : QString();
        if (view.SetStatusText)
            view.SetStatusText(title);
        // Paints at once, since the main thread may not return to its event loop while the work
        // runs.
        if (view.Bar && view.Bar->parentWidget())
            view.Bar->parentWidget()->repaint();
        if (view.Window) {
            // Taken before the window is disabled, and only when it lies inside this window, so
            // the end does not pull the focus from another one.
            QWidget* focus = QApplication::focusWidget();
            if (focus && view.Window->isAncestorOf(focus))
                shown->Focus = focus;
            view.Window->setEnabled(false);
        }
    });
}

Ref<IProgressIndicatorAccess> TDBMainFormProgressIndicator::StartProgressWithCount(
    std::int32_t iCount, TProgressRateMode)
{
    Start(iCount);
    return Ref<IProgressIndicatorAccess>(this);
}

Ref<ISimpleProgressIndicatorAccess> TDBMainFormProgressIndicator::StartSimpleProgress(
    std::int64_t iMaximum, TProgressRateMode)
{
    Start(iMaximum);
    return Ref<ISimpleProgressIndicatorAccess>(this);
}

Ref<IProgressIndicatorAccess> TDBMainFormProgressIndicator::StartProgressWithItems(
    const Ref<IStrings>& iItems)
{
    Start(iItems ? iItems->GetCount() : 0);
    return Ref<IProgressIndicatorAccess>(this);
}

int TDBMainFormProgressIndicator::BarPosition(std::int64_t iPosition, std::int64_t iMaximum)
{
    if (iMaximum <= 0)
        return 0;
    const double share = static_cast<double>(iPosition) / static_cast<double>(iMaximum);
    // 1 of 3 gives 333; a position past the maximum stays at 1000 and a negative one at 0.
    return static_cast<int>(std::clamp(share * kBarRange, 0.0, double(kBarRange)));
}

void TDBMainFormProgressIndicator::SetPosition(std::int64_t iValue)
{
    fPosition = iValue;
    // Comes before the early returns, so phases without a maximum and steps too small to move the
    // bar report too.
    ReportNotFrozen();
    if (fMax <= 0)
        return;
    const int position = BarPosition(iValue, fMax);
    // With a maximum of 4000, positions 6 and 7 both give 1, so the second queues nothing.
    if (position == fLastProgressPosition)
        return;
    fLastProgressPosition = position;
    OnMainThread([bar = fView.Bar, shown = fShown, position] {
        if (bar && shown->Shown && !shown->Over)
            bar->setValue(position);
    });
}

void TDBMainFormProgressIndicator::StepIt()
{
    SetPosition(fPosition + 1);
}

Ref<IProgressIndicator> TDBMainFormProgressIndicator::CreateProgressIndicator(
    const QString&, bool, TAutoClose)
{
    StepIt();
    return TDummyProgressIndicator::Create();
}

TAbortRetryIgnore TDBMainFormProgressIndicator::QueryAbortRetryIgnore(const QString& iMessage)
{
    if (fView.AskAbortRetryIgnore)
        return fView.AskAbortRetryIgnore(iMessage);
    TAbortRetryIgnore answer = ariAbort;
    // Capturing answer by reference works because both ways of running this finish before the
    // method returns.
    const auto ask = [&answer, iMessage] {
        switch (AskAbortRetryIgnore(iMessage, {})) {
        case QMessageBox::Retry:
            answer = ariRetry;
            break;
        case QMessageBox::Ignore:
            answer = ariIgnore;
            break;
        default:
            answer = ariAbort;
        }
    };
    // A blocking queued call to the caller's own thread would deadlock, so the main thread asks
    // directly.
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        ask();
    else
        QMetaObject::invokeMethod(application, ask, Qt::BlockingQueuedConnection);
    return answer;
}

TDBMainFormProgress::TDBMainFormProgress(TDBMainFormProgressView iView)
    : fView(std::move(iView))
{
}

Ref<IProgressIndicator> TDBMainFormProgress::CreateProgressIndicator(
    const QString& iTitle, bool, TAutoClose)
{
    return Ref<IProgressIndicator>(new TDBMainFormProgressIndicator(fView, iTitle));
}
