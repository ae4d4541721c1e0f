/*
 * Keeps the encoder's connections and passes the master stream, titles and item events on to them.
 * The stream reaches a connection by two paths: SetEncoderStream gives a new one to the items
 * already present, and AfterAdd gives the stored one to an item that joins later. Titles and
 * events go through ForEachConnection, which leaves the region filtering to the connections.
 */
#include "encoder/EncoderConnectionList.h"

#include "audio/BassMixerIntf.h"

#include "core/SerializableList.h"
#include "core/UpdateScope.h"

const TClassInfo& TEncoderConnectionList::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TEncoderConnectionList, TConfigObjectList>(
        "TEncoderConnectionList",
        Attributes(PersistentXMLNodeNameAttribute("EncoderConnections"),
            SectionPrefixAttribute("Connection"),
            SerializableListGUIDsAttribute(IEncoderConnectionList::IID, IEncoderConnection::IID)));
    return sInfo;
}

HRESULT TEncoderConnectionList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IEncoderConnectionList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObjectList::QueryInterface(iIID, oObject);
}

Ref<IEncoderConnection> TEncoderConnectionList::GetItem(std::int32_t iIndex)
{
    TReadScope read(this);
    // The count is checked under the same read lock as the access, so the index cannot go stale in
    // between.
    CheckIndex(iIndex, DoGetCount());
    return Supports<IEncoderConnection>(DoGetListItem(iIndex));
}

Ref<IBassMixer> TEncoderConnectionList::GetEncoderStream()
{
    return ReadField(fEncoderStream);
}

void TEncoderConnectionList::SetEncoderStream(const Ref<IBassMixer>& iValue)
{
    TUpdateScope update(this);
    // Setting the same stream again is skipped, so connections do not rebuild their downmix for
    // nothing. A nil stream is handed on like any other and makes them let go of the old one.
    if (fEncoderStream != iValue) {
        fEncoderStream = iValue;
        for (std::int32_t i = 0; i < DoGetCount(); ++i)
            if (Ref<IEncoderConnection> item = Supports<IEncoderConnection>(DoGetListItem(i)))
                item->SetEncoderStream(iValue);
    }
    update.End();
}

// Runs iCall on each item that is an IEncoderConnection, with the read lock held throughout; a
// slow call therefore delays writers to the list.
template <class F> void TEncoderConnectionList::ForEachConnection(F iCall)
{
    TReadScope read(this);
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        if (Ref<IEncoderConnection> item = Supports<IEncoderConnection>(DoGetListItem(i)))
            iCall(*item);
}

void TEncoderConnectionList::SetStreamTitle(const QString& iTitle, bool iImmediately)
{
    ForEachConnection(
        [&](IEncoderConnection& iItem) { iItem.SetStreamTitle(iTitle, iImmediately); });
}

void TEncoderConnectionList::ItemStarted(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion)
{
    ForEachConnection(
        [&](IEncoderConnection& iConnection) { iConnection.ItemStarted(iItem, iRegion); });
}

void TEncoderConnectionList::ItemCurrentTitle(
    const Ref<IPlaylistItem>& iItem, const QString& iTitle, std::uint8_t iRegion)
{
    ForEachConnection([&](IEncoderConnection& iConnection) {
        iConnection.ItemCurrentTitle(iItem, iTitle, iRegion);
    });
}

void TEncoderConnectionList::AfterAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex)
{
    // The stream must be set before the base class goes on with the add, or the connection could
    // become active without a downmix. A passive list leaves its items' stream alone.
    if (!fPassive)
        if (Ref<IEncoderConnection> item = Supports<IEncoderConnection>(iItem))
            item->SetEncoderStream(fEncoderStream);
    TConfigObjectList::AfterAdd(iItem, iMetadata, iIndex);
}
