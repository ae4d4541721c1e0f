#pragma once

// TEncoderConnectionList: the streaming encoder's connections (encoder/EncoderIntf.h).
// The encoder makes it owning its items, shares its own lock with it and loads it from
// the numbered sections "Connection0", "Connection1" ... of category "encoder". An item
// added to a list that is not passive receives the list's encoder stream before it is
// made active, so that it connects on a downmix.
//
// Threads: as every configuration object list; the fan-out of titles and item events
// walks the items under the read lock.

#include "encoder/EncoderIntf.h"

#include "app/ConfigObjectList.h"

class TEncoderConnectionList : public TConfigObjectList, public virtual IEncoderConnectionList {
public:
    static const TClassInfo& ClassInfo();

    using TConfigObjectList::TConfigObjectList;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IEncoderConnectionList
    Ref<IEncoderConnection> GetItem(std::int32_t iIndex) override;
    Ref<IBassMixer> GetEncoderStream() override;
    void SetEncoderStream(const Ref<IBassMixer>& iValue) override;
    void SetStreamTitle(const QString& iTitle, bool iImmediately) override;
    void ItemStarted(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion) override;
    void ItemCurrentTitle(
        const Ref<IPlaylistItem>& iItem, const QString& iTitle, std::uint8_t iRegion) override;

protected:
    ~TEncoderConnectionList() override = default;

    void AfterAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;

private:
    template <class F> void ForEachConnection(F iCall);

    Ref<IBassMixer> fEncoderStream;
};
