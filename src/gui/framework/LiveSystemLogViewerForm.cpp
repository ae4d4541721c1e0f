#include "gui/framework/LiveSystemLogViewerForm.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/SystemLogListModel.h"

#include "app/SystemLogIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Translate.h"
#include "core/UpdateObjectIntf.h"
#include "core/VCLMessageQueue.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace {

Ref<ISystemLogService> SystemLogOf(const Ref<IInstanceData>& iInstance)
{
    return Supports<ISystemLogService>(iInstance->GetSystemLog());
}

} // namespace

TLiveSystemLogViewerForm::TLiveSystemLogViewerForm(const Ref<IInstanceData>& iInstance)
    : TBaseSystemLogViewerForm(nullptr, iInstance)
{
    setWindowTitle(_("System Log - %1").arg(iInstance->GetName()));
    const Ref<ISystemLogService> log = SystemLogOf(iInstance);
    if (log) {
        // Observed before the kept entries are read, so that none falls in between; the
        // messages of entries already read are passed over.
        MessageQueue()->BeginObserve(Supports<IObservable>(log));
        AddEntries(log->GetEntries(0));
        fLastQueued = Presenter().LastSeqNo();
    }
    fFlushTimer = new QTimer(this);
    fFlushTimer->setSingleShot(true);
    fFlushTimer->setInterval(50);
    connect(fFlushTimer, &QTimer::timeout, this, [this] { FlushPending(); });
    fTimer = new QTimer(this);
    fTimer->setInterval(10000);
    connect(fTimer, &QTimer::timeout, this, [this] { DropForgottenEntries(); });
    fTimer->start();
}

void TLiveSystemLogViewerForm::FlushPending()
{
    fFlushTimer->stop();
    const QList<TSystemLogEntry> entries = std::exchange(fPending, {});
    AddEntries(entries);
}

void TLiveSystemLogViewerForm::DropForgottenEntries()
{
    FlushPending();
    if (const Ref<ISystemLogService> log = SystemLogOf(Instance()))
        Model()->DropBefore(log->GetFirstSeqNo());
}

void TLiveSystemLogViewerForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    if (iMessage->GetMessageType() == kSystemLogMessage) {
        const auto entry = Supports<IDataWrapper<TSystemLogEntry>>(iMessage->GetExtData());
        if (entry) {
            const TSystemLogEntry e = entry->GetData();
            if (fLastQueued < 0 || e.SeqNo > fLastQueued) {
                fPending.append(e);
                fLastQueued = e.SeqNo;
                if (!fFlushTimer->isActive())
                    fFlushTimer->start();
            }
        }
        return;
    }
    TBaseSystemLogViewerForm::HandleMessage(iMessage);
}

bool TLiveSystemLogViewerForm::CheckStartupErrors(
    const Ref<IInstanceData>& iInstance, bool iShowDialog)
{
    const Ref<ISystemLogService> log = SystemLogOf(iInstance);
    if (!log)
        return false;
    const auto summary = TSystemLogViewerPresenter::StartupErrors(log->GetEntries(0));
    if (!summary)
        return false;
    const QString content = _("%1 error(s) occured during initialization:").arg(summary->Count)
        + QStringLiteral("\n\n") + summary->Lines.join(QLatin1Char('\n'));
    const int choice = TaskDialogChoice(_("Startup Errors"), content,
        { _("Continue"), _("Show System Log") }, QMessageBox::Critical, 0);
    if (choice != 1)
        return false;
    if (iShowDialog) {
        TLiveSystemLogViewerForm viewer(iInstance);
        viewer.setWindowModality(Qt::ApplicationModal);
        viewer.show();
        while (viewer.isVisible())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
