#pragma once

// A track marker: the title, artist, file, database ID, attributes and item type of one
// track inside a long file (class identifier "Track").
//
// Threads: any thread, under the lock of the list that holds the marker.

#include "playlist/BaseCueDataItem.h"

class TTrackCueDataItem : public TBaseCueDataItem, public ITrackCueDataItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TTrackCueDataItem(const Ref<IInstanceData>& iInstance, double iPosition = 0);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetTitle() override { return ReadField(fTitle); }
    void SetTitle(const QString& iValue) override { UpdateFieldDefault(fTitle, iValue); }
    QString GetArtist() override { return ReadField(fArtist); }
    void SetArtist(const QString& iValue) override { UpdateFieldDefault(fArtist, iValue); }
    QString GetFilename() override { return ReadField(fFilename); }
    void SetFilename(const QString& iValue) override { UpdateFieldDefault(fFilename, iValue); }
    QString GetDatabaseID() override { return ReadField(fDatabaseID); }
    void SetDatabaseID(const QString& iValue) override { UpdateFieldDefault(fDatabaseID, iValue); }
    Ref<IStrings> GetAttributes() override;
    void SetAttributes(const Ref<IStrings>& iValue) override;
    TPlaylistItemType GetItemType() override { return ReadField(fItemType); }
    void SetItemType(TPlaylistItemType iValue) override { UpdateFieldDefault(fItemType, iValue); }

protected:
    ~TTrackCueDataItem() override = default;

    // The item type starts as the factory's default for track markers.
    void InitDefaults() override;
    QString DoGetParameters() override;

private:
    QString fTitle;
    QString fArtist;
    QString fFilename;
    QString fDatabaseID;
    Ref<IStrings> fAttributes;
    TPlaylistItemType fItemType = pitUnknown;
};
