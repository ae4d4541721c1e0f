/*
 * Runs work on a worker thread while Run keeps an event loop going on the calling thread. What
 * both sides need lies in one TProgressRun: indicators change its nodes under Lock and raise
 * Revision, and a timer copies the changed nodes into the form through Snapshot. Cancel goes the
 * other way, as a flag that the work's next progress report turns into EProgressAborted. Nodes are
 * appended and marked Removed but not erased, because their indexes serve as parent links, as the
 * indicators' handles and as the form's line keys.
 */
#include "gui/framework/ProgressFormIndicator.h"

#include "gui/framework/GUITools.h"
#include "gui/framework/ProgressForm.h"

#include "core/DummyProgressIndicator.h"
#include "core/RefCountedImpl.h"
#include "core/StringsIntf.h"
#include "core/ThreadBody.h"
#include "core/Translate.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// A parent is made before its children, so Parent is smaller than the node's own index; Snapshot
// relies on that to resolve parents in one pass.
struct TProgressNode {
    TProgressTaskInfo Info;
    int Parent = -1;
    bool Removed = false;
    // The run's revision of the node's last change.
    std::uint64_t Revision = 0;
};

// What the window and the indicators of one run share; node 0 is the main task.
struct TProgressRun {
    // Guards Nodes, Visible, Revision and Shown. It is not recursive: EnsureNode takes it itself
    // and has to be called before a method locks.
    std::mutex Lock;
    std::vector<TProgressNode> Nodes;
    // The window is shown once something started or failed.
    bool Visible = false;
    std::atomic<bool> Cancelled { false };
    bool AllowSubIndicators = true;
    TAutoClose AutoClose = acAlways;
    // Turns null when the window is destroyed, be it by its owner or by closing itself, so it is
    // tested before use.
    QPointer<TProgressForm> Form;
    // Counts the changes of the nodes; Shown is the count the window's last snapshot had.
    std::uint64_t Revision = 0;
    std::uint64_t Shown = 0;

    // Under Lock.
    void Touch(int iNode) { Nodes[static_cast<size_t>(iNode)].Revision = ++Revision; }
    void CheckCancelled()
    {
        if (Cancelled.load())
            throw EProgressAborted();
    }
    // One more error on the line, every line above it and the main task.
    void AddError(int iNode)
    {
        // Node 0 has parent -1, which ends the climb. An error on node 5 under node 2 under the
        // main task raises the counts of 5, 2 and 0 by one and marks them for redrawing.
        for (int n = iNode; n >= 0; n = Nodes[static_cast<size_t>(n)].Parent) {
            ++Nodes[static_cast<size_t>(n)].Info.ErrorCount;
            Touch(n);
        }
    }
    // Once per second: the rates of the tasks still shown.
    void UpdateRates()
    {
        std::lock_guard guard(Lock);
        for (size_t i = 0; i < Nodes.size(); ++i) {
            TProgressNode& node = Nodes[i];
            if (node.Removed)
                continue;
            const QString caption = node.Info.RateCaption;
            node.Info.UpdateCurrentRate();
            if (node.Info.RateCaption != caption)
                Touch(static_cast<int>(i));
        }
    }
    void Snapshot(TProgressTaskInfo& oMain, std::vector<TProgressNodeView>& oNodes)
    {
        std::lock_guard guard(Lock);
        oMain = Nodes[0].Info;
        // Maps node indexes to positions in oNodes; -1 means left out. With node 1 removed, node 2
        // under the main task and node 3 under 2, the views are 2 at position 0 with parent -1 and
        // 3 at position 1 with parent 0, while their keys stay 2 and 3.
        std::vector<int> shownAs(Nodes.size(), -1);
        for (size_t i = 1; i < Nodes.size(); ++i) {
            const TProgressNode& node = Nodes[i];
            if (node.Removed)
                continue;
            int parent = -1;
            if (node.Parent > 0) {
                parent = shownAs[static_cast<size_t>(node.Parent)];
                if (parent < 0)
                    continue; // under a removed line
            }
            shownAs[i] = static_cast<int>(oNodes.size());
            // Only what changed since the last snapshot is copied (and redrawn).
            if (node.Revision > Shown)
                oNodes.push_back({ node.Info, parent, static_cast<int>(i), true });
            else
                oNodes.push_back({ {}, parent, static_cast<int>(i), false });
        }
        // From here the changes count as shown, so a snapshot must reach the form: an unused one
        // would lose its changes.
        Shown = Revision;
    }
};

namespace {

TAbortRetryIgnore AskOnMainThread(const QString& iMessage)
{
    TAbortRetryIgnore answer = ariAbort;
    auto ask = [&] {
        const int button = AskRetryOrAbort(iMessage, _("Warning"));
        answer = button == 1 ? ariRetry : button == 2 ? ariIgnore : ariAbort;
    };
    // A blocking call to the own thread would deadlock, hence the direct branch. From the worker
    // it waits for the main thread, which takes Lock for its refreshes, so the caller must not
    // hold it.
    if (QThread::currentThread() == qApp->thread())
        ask();
    else
        QMetaObject::invokeMethod(qApp, ask, Qt::BlockingQueuedConnection);
    return answer;
}

// The indicator of one task: the main one (node 0) or a nested one, which makes its
// line when it starts and finishes it when released. As a provider it makes the
// indicators of nested tasks, as its counted phase does.
class TTaskIndicator : public TRefCountedImpl<IProgressIndicator, IProgressIndicatorAccess,
                           ISimpleProgressIndicatorAccess, IBaseProgressIndicatorAccess,
                           IProgressIndicatorProvider> {
public:
    TTaskIndicator(std::shared_ptr<TProgressRun> iRun, int iNode, int iParent,
        const QString& iTitle, bool iAllowSub, TAutoClose iAutoClose)
        : fRun(std::move(iRun))
        , fNode(iNode)
        , fParent(iParent)
        , fTitle(iTitle)
        , fAllowSub(iAllowSub)
        , fAutoClose(iAutoClose)
    {
    }

    ~TTaskIndicator() override
    {
        // The main task is finished by Run, not here.
        if (fNode <= 0)
            return;
        std::lock_guard guard(fRun->Lock);
        TProgressNode& node = Node();
        // ErrorCount includes the errors of nested lines, so with acNoErrors a line stays when
        // something below it failed. The parent steps on either way. Cancelling is not checked
        // here, since an exception leaving a destructor ends the program.
        if (fAutoClose == acAlways || (fAutoClose == acNoErrors && node.Info.ErrorCount == 0))
            node.Removed = true;
        else if (node.Info.State != tsError)
            node.Info.State = tsCompleted;
        fRun->Touch(fNode);
        fRun->Nodes[static_cast<size_t>(fParent)].Info.StepIt();
        fRun->Touch(fParent);
    }

    // The indicator is its own access object, so the returned reference keeps the task's line
    // unfinished until it is released too.
    Ref<IProgressIndicatorAccess> StartProgressWithCount(
        std::int32_t iCount, TProgressRateMode iRateMode) override
    {
        Begin(TProgressTaskConfig::Create(fTitle, iRateMode, {}, iCount));
        return Ref<IProgressIndicatorAccess>(this);
    }
    Ref<ISimpleProgressIndicatorAccess> StartSimpleProgress(
        std::int64_t iMaximum, TProgressRateMode iRateMode) override
    {
        Begin(TProgressTaskConfig::Create(fTitle, iRateMode, {}, iMaximum));
        return Ref<ISimpleProgressIndicatorAccess>(this);
    }
    Ref<IProgressIndicatorAccess> StartProgressWithItems(const Ref<IStrings>& iItems) override
    {
        const QStringList items = iItems ? iItems->ToStringArray() : QStringList();
        Begin(TProgressTaskConfig::Create(fTitle, rmNumber, items, items.size()));
        return Ref<IProgressIndicatorAccess>(this);
    }

    Ref<IProgressIndicator> CreateProgressIndicator(
        const QString& iTitle, bool iAllowSubIndicators, TAutoClose iAutoClose) override
    {
        {
            std::lock_guard guard(fRun->Lock);
            fRun->CheckCancelled();
        }
        if (!fAllowSub)
            return TDummyProgressIndicator::Create();
        Ref<TTaskIndicator> nested(
            new TTaskIndicator(fRun, -1, EnsureNode(), iTitle, iAllowSubIndicators, iAutoClose));
        // Its line shows from now on, prepared until the task starts.
        nested->EnsureNode();
        return Ref<IProgressIndicator>(nested.get());
    }

    void SetPosition(std::int64_t iValue) override
    {
        Change([&](TProgressTaskInfo& ioInfo) { ioInfo.SetPosition(iValue); });
    }
    void StepIt() override
    {
        Change([](TProgressTaskInfo& ioInfo) { ioInfo.StepIt(); });
    }
    TAbortRetryIgnore QueryAbortRetryIgnore(const QString& iMessage) override
    {
        return AskOnMainThread(iMessage);
    }
    void SetResult(const QString& iText) override
    {
        Change([&](TProgressTaskInfo& ioInfo) { ioInfo.ResultMessage = iText; });
    }
    void SetCurrentItem(const QString& iText) override
    {
        Change([&](TProgressTaskInfo& ioInfo) { ioInfo.CurrentItem = iText; });
    }
    void SetError(const QString& iText) override
    {
        const int node = EnsureNode();
        std::lock_guard guard(fRun->Lock);
        // The reference stays good because nothing below adds nodes. The error is recorded before
        // the cancel check may throw, so it is not lost.
        TProgressTaskInfo& info = fRun->Nodes[static_cast<size_t>(node)].Info;
        info.State = tsError;
        info.ResultMessage = iText;
        fRun->Touch(node);
        if (node == 0)
            info.ErrorCount = 1;
        else
            fRun->AddError(node);
        fRun->Visible = true;
        fRun->CheckCancelled();
    }

    // The task's line, made on first use.
    int EnsureNode()
    {
        // The lock lets two threads make their first call at once and still get one line. The
        // touch gives the new node a revision above Shown, so that its first view carries its
        // Info.
        std::lock_guard guard(fRun->Lock);
        if (fNode < 0) {
            TProgressNode node;
            node.Info
                = TProgressTaskInfo::Create(TProgressTaskConfig::Create(fTitle, rmNone, {}, 0));
            node.Parent = fParent;
            fRun->Nodes.push_back(node);
            fNode = static_cast<int>(fRun->Nodes.size()) - 1;
            fRun->Touch(fNode);
        }
        return fNode;
    }

private:
    // Call under Lock and after EnsureNode: an added node may move the vector's storage, and fNode
    // is -1 before.
    TProgressNode& Node() { return fRun->Nodes[static_cast<size_t>(fNode)]; }

    void Begin(const TProgressTaskConfig& iConfig)
    {
        EnsureNode();
        std::lock_guard guard(fRun->Lock);
        if (fStarted)
            throw Exception(QStringLiteral("Progress already started"));
        fStarted = true;
        TProgressTaskInfo& info = Node().Info;
        // Create gives a fresh info, so what was reported before the start is carried over; an
        // error reported then keeps its state through the work.
        const int errors = info.ErrorCount;
        const TProgressTaskState state = info.State;
        const QString result = info.ResultMessage;
        info = TProgressTaskInfo::Create(iConfig);
        info.ErrorCount = errors;
        info.ResultMessage = result;
        info.State = state == tsError ? tsError : tsWorking;
        fRun->Touch(fNode);
        fRun->Visible = true;
        fRun->CheckCancelled();
    }

    template <class F> void Change(F iChange)
    {
        EnsureNode();
        std::lock_guard guard(fRun->Lock);
        iChange(Node().Info);
        fRun->Touch(fNode);
        fRun->CheckCancelled();
    }

    std::shared_ptr<TProgressRun> fRun;
    int fNode;
    int fParent;
    QString fTitle;
    bool fAllowSub;
    TAutoClose fAutoClose;
    bool fStarted = false;
};

void Refresh(TProgressRun& iRun)
{
    TProgressTaskInfo main;
    std::vector<TProgressNodeView> nodes;
    iRun.Snapshot(main, nodes);
    bool visible = false;
    {
        std::lock_guard guard(iRun.Lock);
        visible = iRun.Visible;
    }
    if (!iRun.Form)
        return;
    // Drawn without Lock, so a long redraw does not hold up the work's reports.
    iRun.Form->ShowTasks(main, nodes);
    if (visible && !iRun.Form->isVisible())
        iRun.Form->show();
}

} // namespace

TProgressFormIndicator::TProgressFormIndicator(const Ref<IInstanceData>& iInstance,
    const QString& iTitle, bool iAllowSubIndicators, TAutoClose iAutoClose, QWidget* iOwner)
    : fRun(std::make_shared<TProgressRun>())
{
    fRun->AllowSubIndicators = iAllowSubIndicators;
    fRun->AutoClose = iAutoClose;
    TProgressNode main;
    main.Info = TProgressTaskInfo::Create(TProgressTaskConfig::Create(iTitle, rmNone, {}, 0));
    fRun->Nodes.push_back(main);
    fRun->Form = new TProgressForm(iOwner, iInstance);
    fRun->Form->setWindowTitle(iTitle);
    // The raw pointer keeps the form from owning the run. A window that stays open may outlive the
    // run, but its button then closes it instead of raising CancelPressed.
    QObject::connect(fRun->Form, &TProgressForm::CancelPressed, fRun->Form,
        [run = fRun.get()] { run->Cancelled = true; });
}

TProgressFormIndicator::~TProgressFormIndicator()
{
    // A window left open for the user frees itself on closing.
    if (fRun->Form && !fRun->Form->IsAbandoned())
        delete fRun->Form;
}

TProgressForm* TProgressFormIndicator::Form() const
{
    return fRun->Form;
}

int TProgressFormIndicator::ErrorCount() const
{
    std::lock_guard guard(fRun->Lock);
    return fRun->Nodes[0].Info.ErrorCount;
}

bool TProgressFormIndicator::Run(const std::function<void(const Ref<IProgressIndicator>&)>& iWork)
{
    std::shared_ptr<TProgressRun> run = fRun;
    // The form's parent is the owner's top-level window, so that whole window is disabled.
    QWidget* owner = run->Form ? run->Form->parentWidget() : nullptr;
    if (owner)
        owner->setEnabled(false);
    Ref<IProgressIndicator> main(new TTaskIndicator(
        run, 0, -1, run->Nodes[0].Info.Config.Title, run->AllowSubIndicators, run->AutoClose));

    QEventLoop loop;
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, [run] { Refresh(*run); });
    // The window is redrawn about ten times a second, however often the work reports.
    refresh.start(100);
    QTimer rate;
    QObject::connect(&rate, &QTimer::timeout, [run] {
        run->UpdateRates();
        Refresh(*run);
    });
    rate.start(1000);

    std::exception_ptr failure;
    QString failureText;
    // Exceptions are kept for the calling thread because one leaving a thread's function ends the
    // program. An abort is not kept: a cancelled run is told by the return value.
    std::thread worker = StartThread(QStringLiteral("Progress Work"), [&] {
        try {
            iWork(main);
        } catch (const EProgressAborted&) {
        } catch (const Exception& e) {
            failure = std::current_exception();
            failureText = e.Message();
        } catch (const std::exception& e) {
            failure = std::current_exception();
            failureText = QString::fromUtf8(e.what());
        } catch (...) {
            failure = std::current_exception();
        }
        main = nullptr;
        // Queued, so that work ending before exec() starts still ends the loop; a direct quit at
        // that point would be lost.
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    // After the join, failure and failureText can be read without a lock.
    worker.join();
    refresh.stop();
    rate.stop();

    const bool cancelled = run->Cancelled.load();
    int errors = 0;
    {
        std::lock_guard guard(run->Lock);
        TProgressTaskInfo& info = run->Nodes[0].Info;
        // A failure without text is not written to the window but is still raised below.
        if (failure && !failureText.isEmpty()) {
            info.State = tsError;
            info.ResultMessage = failureText;
            ++info.ErrorCount;
        }
        if (info.State != tsError)
            info.State = tsCompleted;
        info.UpdateRateCaption();
        errors = info.ErrorCount;
    }
    // Enabled before the progress window hides, so that the owner can take the activation back.
    if (owner)
        owner->setEnabled(true);
    Refresh(*run);
    QCoreApplication::processEvents();
    // Cancelling closes even with acNever. With acNoErrors, 2 errors and no cancel, the window
    // stays.
    const bool close
        = cancelled || run->AutoClose == acAlways || (run->AutoClose == acNoErrors && errors == 0);
    if (run->Form) {
        if (close) {
            run->Form->hide();
        } else {
            run->Form->SetAbandoned();
            run->Form->setAttribute(Qt::WA_DeleteOnClose);
            run->Form->show();
        }
    }
    // Raised last, when the owner is enabled again and the window is hidden or left to the user.
    if (failure)
        std::rethrow_exception(failure);
    return !cancelled;
}
