#include "app/BaseSystemLogInterface.h"

#include "core/ClassAttributes.h"
#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"

const TClassInfo& TBaseSystemLogInterface::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseSystemLogInterface, TUpdateObject>(
        "TBaseSystemLogInterface", Attributes(ClassDescriptionAttribute("System Log Output")));
    return sInfo;
}

TBaseSystemLogInterface::TBaseSystemLogInterface(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
    , fCategories(TEnumSet<TLogCategory>::AllValues())
    , fCategoryBits(fCategories.Bits())
{
}

TBaseSystemLogInterface::~TBaseSystemLogInterface()
{
    StopWorker();
}

void TBaseSystemLogInterface::StopWorker()
{
    std::unique_ptr<TWorkerQueue> retired;
    BeginUpdate();
    retired = std::move(fWorkerQueue);
    EndUpdate();
}

HRESULT TBaseSystemLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISystemLogInterface, ILogOutput>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

bool TBaseSystemLogInterface::GetEnabled()
{
    return ReadField(fEnabled);
}

void TBaseSystemLogInterface::SetEnabled(bool iValue)
{
    std::unique_ptr<TWorkerQueue> retired;
    BeginUpdate();
    if (fEnabled != iValue) {
        fEnabled = iValue;
        fChanged |= fDefaultChangedDetails;
        ApplyState(retired);
    }
    EndUpdate();
}

bool TBaseSystemLogInterface::GetActive()
{
    return ReadField(fActive);
}

void TBaseSystemLogInterface::SetActive(bool iValue)
{
    std::unique_ptr<TWorkerQueue> retired;
    BeginUpdate();
    if (fActive != iValue) {
        fActive = iValue;
        ApplyState(retired);
    }
    EndUpdate();
}

QString TBaseSystemLogInterface::GetCaption()
{
    return GetObjectClassDescription();
}

TLogCategories TBaseSystemLogInterface::GetCategories()
{
    return ReadField(fCategories);
}

void TBaseSystemLogInterface::SetCategories(TLogCategories iValue)
{
    BeginUpdate();
    if (!(fCategories == iValue)) {
        fCategories = iValue;
        fCategoryBits.store(iValue.Bits());
        fChanged |= fDefaultChangedDetails;
    }
    EndUpdate();
}

void TBaseSystemLogInterface::Log(const TSystemLogEntry& iEntry)
{
    BeginRead();
    if (fWorkerQueue)
        fWorkerQueue->Enqueue(iEntry);
    EndRead();
}

void TBaseSystemLogInterface::DoActivate()
{
    auto queue = std::make_unique<TWorkerQueue>(
        true, GetObjectClassDescription() + QStringLiteral(" Worker"));
    queue->SetOnProcessItem(
        [this](TWorkerQueue*, const TSystemLogEntry& iEntry, bool& ioProcessed) {
            ioProcessed = true;
            ProcessEntry(iEntry);
        });
    queue->Thread().Start();
    fWorkerQueue = std::move(queue);
}

void TBaseSystemLogInterface::DoDeactivate() { }

void TBaseSystemLogInterface::ApplyState(std::unique_ptr<TWorkerQueue>& oRetired)
{
    bool working = fActive && fEnabled;
    if (working && !fWorkerQueue) {
        DoActivate();
    } else if (!working && fWorkerQueue) {
        DoDeactivate();
        oRetired = std::move(fWorkerQueue);
    }
}

void TBaseSystemLogInterface::ProcessEntry(const TSystemLogEntry& iEntry)
{
    if (!TLogCategories::FromBits(fCategoryBits.load()).Contains(iEntry.LogLevel))
        return;
    try {
        DoLog(iEntry);
    } catch (...) {
        // DoLog catches its own failures; one that slips through must not end the worker.
    }
}

QString TBaseSystemLogInterface::FormatEntry(
    const QString& iTemplate, const TSystemLogEntry& iEntry)
{
    QString r = iTemplate;
    r.replace(QStringLiteral("$LEVEL"), TEnum<TLogCategory>::ToCaption(iEntry.LogLevel),
        Qt::CaseSensitive);
    r.replace(QStringLiteral("$TIME"),
        FormatDateTime(QStringLiteral("ddddd ttt"), iEntry.Timestamp), Qt::CaseSensitive);
    r.replace(QStringLiteral("$MESSAGE"), iEntry.LogMessage, Qt::CaseSensitive);
    return r;
}
