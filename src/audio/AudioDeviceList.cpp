/*
 * Keeps the audio devices of one kind in list order, together with hash maps that are updated from
 * the list's add and remove hooks. A stored identifier is resolved by Lookup: first against the
 * devices present, then through the display name that the history holds for it, and the answer is
 * cached until the list changes. The default device is not maintained by the hooks but worked out
 * when an update ends, so it can lag behind while an update is still open.
 */
#include "audio/AudioDeviceList.h"

#include "core/ConfigurationIntf.h"
#include "core/CoreErrors.h"
#include "core/InstanceAccess.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

namespace {

const QString kHistoryCategory = QStringLiteral("devicehistory");

} // namespace

const TClassInfo& TAudioDeviceList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TAudioDeviceList, TBaseList>("TAudioDeviceList", Attributes());
    return sInfo;
}

TAudioDeviceList::TAudioDeviceList(
    const Ref<IInstanceData>& iInstance, TAudioDeviceType iDeviceType)
    : TBaseList(iInstance)
    , fDeviceType(iDeviceType)
{
    Ref<IConfiguration> config = InstanceConfig(iInstance);
    if (config)
        fHistory = config->ReadSectionValues(kHistoryCategory, TypeKey(fDeviceType));
    if (!fHistory)
        fHistory = CreateStrings();
    for (int i = 0; i < fHistory->GetCount(); ++i) {
        const QString line = fHistory->GetItem(i);
        const qsizetype eq = line.indexOf(u'=');
        // Splitting at the first "=" is enough because keys never contain one: "usb_1=Mic=A" gives
        // the key "usb_1" and the name "Mic=A". Lines without "=" or with an empty key are
        // skipped, and the first of two equal keys wins.
        if (eq > 0 && !fHistoryMap.contains(line.left(eq)))
            fHistoryMap.insert(line.left(eq), line.mid(eq + 1));
    }
}

TAudioDeviceList::~TAudioDeviceList() = default;

HRESULT TAudioDeviceList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAudioDeviceList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseList::QueryInterface(iIID, oObject);
}

QString TAudioDeviceList::HistoryKey(const QString& iID)
{
    // Lookup and SaveHistory must both build their keys here, or a saved "usb=1" (stored as
    // "usb_1") would not be found again.
    QString key = iID;
    key.replace(u'=', u'_');
    return key;
}

QString TAudioDeviceList::TypeKey(TAudioDeviceType iDeviceType)
{
    return iDeviceType == adtPlayback ? QStringLiteral("Playback") : QStringLiteral("Recording");
}

// The index is not checked and must lie within the list. The pointer is borrowed and holds no
// reference; it is null for an item that is no audio device.
IAudioDevice* TAudioDeviceList::DeviceAt(std::int32_t iIndex) const
{
    return dynamic_cast<IAudioDevice*>(fItems[static_cast<std::size_t>(iIndex)].get());
}

void TAudioDeviceList::BeforeAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex)
{
    TBaseList::BeforeAdd(iItem, iMetadata, iIndex);
    Ref<IAudioDevice> device = Supports<IAudioDevice>(iItem);
    if (!device)
        throw EListError(QStringLiteral("Not an audio device"));
    const QString id = device->GetID();
    // Thrown before any map is touched. A second device with the same identifier would replace the
    // first in fByID while both stayed in the list.
    if (fByID.contains(id))
        throw EListError(QStringLiteral("Duplicate audio device ID: %1").arg(id));
}

void TAudioDeviceList::AfterAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex)
{
    TBaseList::AfterAdd(iItem, iMetadata, iIndex);
    // Not tested for null, because BeforeAdd has already refused anything else.
    Ref<IAudioDevice> device = Supports<IAudioDevice>(iItem);
    const QString id = device->GetID();
    if (id == QLatin1String(NOAUDIO_DEVICE_ID))
        fNoAudioDevice = device;
    fByID.insert(id, device);
    fByDisplayName.insert(device->GetDisplayName(), device);
    // Numbers start at 1 and are not reused, so a device that is removed and added again counts as
    // the newest.
    fAddedOrder.insert(device.get(), ++fAddCounter);
    // Cached misses and history matches may now have an exact answer.
    fLookupCache.clear();
}

void TAudioDeviceList::AfterRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
    std::int32_t iIndex, bool iClearing)
{
    TBaseList::AfterRemove(iItem, iMetadata, iIndex, iClearing);
    Ref<IAudioDevice> device = Supports<IAudioDevice>(iItem);
    if (!device)
        return;
    const QString id = device->GetID();
    fByID.remove(id);
    // The key is a raw pointer; a leftover entry could be taken for a later device at the same
    // address.
    fAddedOrder.remove(device.get());
    if (fNoAudioDevice == device)
        fNoAudioDevice = nullptr;
    const QString name = device->GetDisplayName();
    // Only the device that held the name needs a successor; removing an older namesake leaves the
    // entry right.
    if (fByDisplayName.value(name) == device)
        RefreshDisplayName(name);
    fLookupCache.clear();
}

void TAudioDeviceList::AfterMove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
    std::int32_t iOldIndex, std::int32_t iNewIndex)
{
    // The maps hold no positions, so a move leaves them as they are.
    TBaseList::AfterMove(iItem, iMetadata, iOldIndex, iNewIndex);
    fLookupCache.clear();
}

void TAudioDeviceList::RefreshDisplayName(const QString& iName)
{
    fByDisplayName.remove(iName);
    IAudioDevice* best = nullptr;
    quint64 bestOrder = 0;
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        IAudioDevice* d = DeviceAt(i);
        // If devices numbered 2 and 5 share the name, 5 is chosen wherever it stands in the list.
        if (d && d->GetDisplayName() == iName && fAddedOrder.value(d) >= bestOrder) {
            best = d;
            bestOrder = fAddedOrder.value(d);
        }
    }
    if (best)
        fByDisplayName.insert(iName, Ref<IAudioDevice>(best));
}

void TAudioDeviceList::DoEndUpdate()
{
    TBaseList::DoEndUpdate();
    if ((fChanged & LIST_CONTENT_CHANGED) == 0)
        return;
    // The fallback when there is no other device; null if that one is absent too. With the
    // no-audio device first and A and B after it, the loop picks A.
    fDefaultDevice = fNoAudioDevice;
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        IAudioDevice* d = DeviceAt(i);
        if (d && d != fNoAudioDevice.get()) {
            fDefaultDevice = Ref<IAudioDevice>(d);
            break;
        }
    }
}

std::int32_t TAudioDeviceList::IndexOfID(const QString& iID)
{
    TReadScope read(this);
    // Searches the list itself, since fByID does not know positions.
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        IAudioDevice* d = DeviceAt(i);
        if (d && d->GetID() == iID)
            return i;
    }
    return -1;
}

bool TAudioDeviceList::TryFindByID(const QString& iID, Ref<IAudioDevice>& oDevice)
{
    TReadScope read(this);
    // Overwrites oDevice on a miss as well, leaving it null.
    oDevice = fByID.value(iID);
    return bool(oDevice);
}

bool TAudioDeviceList::TryFindByDisplayName(const QString& iName, Ref<IAudioDevice>& oDevice)
{
    TReadScope read(this);
    oDevice = fByDisplayName.value(iName);
    return bool(oDevice);
}

Ref<IAudioDevice> TAudioDeviceList::FindByID(const QString& iID)
{
    Ref<IAudioDevice> device;
    TryFindByID(iID, device);
    return device;
}

Ref<IAudioDevice> TAudioDeviceList::FindByDisplayName(const QString& iName)
{
    Ref<IAudioDevice> device;
    TryFindByDisplayName(iName, device);
    return device;
}

TAudioDeviceLookupResult TAudioDeviceList::Lookup(const QString& iID)
{
    // Takes the update lock even for a cached answer, because a miss writes to the cache.
    TUpdateScope update(this);
    auto cached = fLookupCache.constFind(iID);
    if (cached != fLookupCache.constEnd())
        return *cached;
    TAudioDeviceLookupResult result;
    if (Ref<IAudioDevice> device = fByID.value(iID)) {
        result = { true, false, iID, device->GetDisplayName() };
    } else {
        const QString name = fHistoryMap.value(HistoryKey(iID));
        // If "usb=1" is gone but the history has "usb_1" as "Mic", and "usb2" is now called "Mic",
        // the result names "usb2" with the second flag set to mark the indirect match.
        if (!name.isEmpty())
            if (Ref<IAudioDevice> byName = fByDisplayName.value(name))
                result = { true, true, byName->GetID(), byName->GetDisplayName() };
    }
    // Failures are cached too, as the default result.
    fLookupCache.insert(iID, result);
    update.End();
    return result;
}

Ref<IAudioDevice> TAudioDeviceList::GetAudioDevice(std::int32_t iIndex)
{
    TReadScope read(this);
    return Supports<IAudioDevice>(DoGetListItem(iIndex));
}

bool TAudioDeviceList::Equals(const Ref<IAudioDeviceList>& iOther)
{
    if (!iOther)
        return false;
    TReadScope read(this);
    TReadScope readOther(Supports<IUpdateObject>(iOther).get());
    if (iOther->GetCount() != DoGetCount())
        return false;
    // Compares object identity and order: separate device objects with equal identifiers make the
    // lists differ.
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        if (Supports<IAudioDevice>(iOther->GetListItem(i)).get() != DeviceAt(i))
            return false;
    return true;
}

void TAudioDeviceList::DeleteByDeviceClass(const QString& iClass)
{
    TUpdateScope update(this);
    std::int32_t index = 0;
    while (index < DoGetCount()) {
        // After a deletion the next item moves to the same index, so the index advances only when
        // nothing was deleted. A deletion that fails is stepped over, which keeps the loop finite.
        IAudioDevice* d = DeviceAt(index);
        if (d && d->GetDeviceClass() == iClass && Delete(index))
            continue;
        ++index;
    }
    if (iClass == QLatin1String(NOAUDIO_DEVICE_ID))
        fNoAudioDevice = nullptr;
    fLookupCache.clear();
    update.End();
}

Ref<IAudioDevice> TAudioDeviceList::GetDefaultDevice()
{
    TReadScope read(this);
    return fDefaultDevice;
}

Ref<IAudioDevice> TAudioDeviceList::GetNoAudioDevice()
{
    TReadScope read(this);
    return fNoAudioDevice;
}

Ref<IStrings> TAudioDeviceList::GetHistory()
{
    TReadScope read(this);
    // A copy, so callers cannot alter the lines kept here.
    return fHistory->Clone();
}

void TAudioDeviceList::SaveHistory()
{
    Ref<IConfiguration> config = InstanceConfig(fInstance);
    if (!config)
        return;
    TReadScope read(this);
    const QString section = TypeKey(fDeviceType);
    // Writes only the devices present and erases nothing, so entries of devices missing in this
    // run stay in the configuration.
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        if (IAudioDevice* d = DeviceAt(i))
            config->WriteString(
                kHistoryCategory, section, HistoryKey(d->GetID()), d->GetDisplayName());
}
