#pragma once

// TDBMainFormProgressIndicator: the progress of the database window's long requests, shown
// in the window's own status bar instead of a progress window. Each indicator shows one
// phase: its start puts the title into the status text (the text before it is kept), shows
// the bar over a range of 0 to 1000 when the phase has a maximum above 0 (none for 0), and
// disables the window; the phase ends with the indicator's last reference, which hides the
// bar, puts the kept text back, enables the window and gives the focus back to where it was. The
// indicator is its own access object. A nested indicator steps the phase on and shows nothing.
//
// The work may report from the thread a request runs on while the window waits: what the
// widgets show is then done on the main thread, in order. TDBMainFormProgress is the
// window's provider, handed to its lists.

#include "core/ProgressIndicatorIntf.h"
#include "core/RefCountedImpl.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QProgressBar;
class QWidget;

// What an indicator shows its phase in.
struct TDBMainFormProgressView {
    // Disabled during a phase.
    QPointer<QWidget> Window;
    QPointer<QProgressBar> Bar;
    std::function<QString()> StatusText;
    std::function<void(const QString&)> SetStatusText;
    // The Abort/Retry/Ignore question; the warning box unless set (tests).
    std::function<TAbortRetryIgnore(const QString&)> AskAbortRetryIgnore;
};

class TDBMainFormProgressIndicator
    : public TRefCountedImpl<IProgressIndicator, IProgressIndicatorAccess,
          ISimpleProgressIndicatorAccess, IBaseProgressIndicatorAccess> {
public:
    static constexpr int kBarRange = 1000;

    TDBMainFormProgressIndicator(TDBMainFormProgressView iView, const QString& iTitle);
    ~TDBMainFormProgressIndicator() override;

    // IProgressIndicator. Starting twice raises.
    Ref<IProgressIndicatorAccess> StartProgressWithCount(
        std::int32_t iCount, TProgressRateMode iRateMode) override;
    Ref<ISimpleProgressIndicatorAccess> StartSimpleProgress(
        std::int64_t iMaximum, TProgressRateMode iRateMode) override;
    Ref<IProgressIndicatorAccess> StartProgressWithItems(const Ref<IStrings>& iItems) override;

    // ISimpleProgressIndicatorAccess
    void SetPosition(std::int64_t iValue) override;
    void StepIt() override;
    // IProgressIndicatorAccess: steps on; the nested step shows nothing.
    Ref<IProgressIndicator> CreateProgressIndicator(
        const QString& iTitle, bool iAllowSubIndicators, TAutoClose iAutoClose) override;
    // IBaseProgressIndicatorAccess: the question in a warning box; the texts are not shown.
    TAbortRetryIgnore QueryAbortRetryIgnore(const QString& iMessage) override;
    void SetResult(const QString&) override { }
    void SetError(const QString&) override { }
    void SetCurrentItem(const QString&) override { }

    // The bar position of iPosition towards iMaximum: 0..1000, truncated; 0 without a
    // maximum.
    static int BarPosition(std::int64_t iPosition, std::int64_t iMaximum);

private:
    void Start(std::int64_t iMaximum);
    // Runs iWork with the widgets on the main thread: at once there, else queued in order.
    void OnMainThread(std::function<void()> iWork) const;

    TDBMainFormProgressView fView;
    QString fTitle;
    // What the widgets show of the phase, on the main thread only. A start reported from
    // another thread comes there later than an end released on the main thread: it is then
    // not shown at all.
    struct TShown {
        QString OldStatusText;
        // Disabling the window takes the focus away: it goes back at the end.
        QPointer<QWidget> Focus;
        bool Shown = false;
        bool Over = false;
    };
    std::shared_ptr<TShown> fShown;
    bool fStarted = false;
    std::int64_t fMax = 0;
    std::int64_t fPosition = 0;
    int fLastProgressPosition = -1;
};

class TDBMainFormProgress : public TRefCountedImpl<IProgressIndicatorProvider> {
public:
    explicit TDBMainFormProgress(TDBMainFormProgressView iView);

    // A new indicator of the window; the sub-indicator and auto-close wishes do not apply.
    Ref<IProgressIndicator> CreateProgressIndicator(
        const QString& iTitle, bool iAllowSubIndicators, TAutoClose iAutoClose) override;

private:
    TDBMainFormProgressView fView;
};
