#include "app/BaseSystemLogInterface.h"

#include "core/ClassAttributes.h"
#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"

const TClassInfo& TBaseSystemLogInterface::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseSystemLogInterface, TConfigObject>("TBaseSystemLogInterface",
            Attributes(ClassDescriptionAttribute("System Log Output"),
                PersistentFields(Field(&TBaseSystemLogInterface::fCategories,
                    PersistentEnumSetListAttribute("Categories", "All")))));
    return sInfo;
}

TBaseSystemLogInterface::TBaseSystemLogInterface(const Ref<IInstanceData>& iInstance)
    : TConfigObject(iInstance)
    , fCategories(TEnumSet<TLogCategory>::AllValues())
    , fCategoryBits(fCategories.Bits())
{
}

TBaseSystemLogInterface::~TBaseSystemLogInterface()
{
    // Only a worker whose concrete output did not stop it is still here.
    fWorkerQueue.reset();
}

void TBaseSystemLogInterface::StopWorker()
{
    try {
        SetActive(false);
    } catch (...) {
    }
    // A worker whose deactivation failed is freed all the same.
    std::unique_ptr<TWorkerQueue> queue;
    TUpdateScope update(this);
    queue = std::move(fWorkerQueue);
    update.End();
}

HRESULT TBaseSystemLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISystemLogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObject::QueryInterface(iIID, oObject);
}

TLogCategories TBaseSystemLogInterface::GetCategories()
{
    return ReadField(fCategories);
}

void TBaseSystemLogInterface::SetCategories(TLogCategories iValue)
{
    TUpdateScope update(this);
    if (!(fCategories == iValue)) {
        fCategories = iValue;
        fCategoryBits.store(iValue.Bits());
        fChanged |= fDefaultChangedDetails;
    }
    update.End();
}

void TBaseSystemLogInterface::Log(const TSystemLogEntry& iEntry)
{
    TReadScope read(this);
    if (fWorkerQueue)
        fWorkerQueue->Enqueue(iEntry);
}

void TBaseSystemLogInterface::IncUpdateState()
{
    // Categories may have been read from a configuration or set by key.
    fCategoryBits.store(fCategories.Bits());
    TConfigObject::IncUpdateState();
}

void TBaseSystemLogInterface::DoActivate()
{
    TConfigObject::DoActivate();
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

void TBaseSystemLogInterface::DoDeactivate()
{
    TConfigObject::DoDeactivate();
    // Waits for the entry in progress; what still waits is discarded.
    fWorkerQueue.reset();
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
