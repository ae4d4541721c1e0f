/*
 * Holds the settings of template positions that draw on a sub-playlist. A shared base keeps the
 * sub-playlist, station, hour offset, region mapping and reset flag; three derived kinds each add
 * an interface, and the container kind also adds a title, artist and item type. Reads go through
 * the inherited ReadField and writes through UpdateFieldDefault, so the accessors never touch a
 * field directly. Nothing declared here picks the items themselves.
 */
#pragma once

// The sub-playlist kinds, which take items from the hour's copy of a station's
// sub-playlist: all of it as one container ("SubPlaylistContainer"), the next item not
// yet taken ("NextFromSubPlaylist"), or every item still there ("AllFromSubPlaylist").

#include "scheduler/model/BaseDBTemplateItem.h"

class TBaseSubPlaylistDBTemplateItem : public TBaseDBTemplateItem,
                                       public virtual ISubPlaylistDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseDBTemplateItem::TBaseDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetSubPlaylist() override { return ReadField(fSubPlaylist); }
    void SetSubPlaylist(std::int32_t iValue) override { UpdateFieldDefault(fSubPlaylist, iValue); }
    QString GetStation() override { return ReadField(fStation); }
    void SetStation(const QString& iValue) override { UpdateFieldDefault(fStation, iValue); }
    std::int32_t GetHourOffset() override { return ReadField(fHourOffset); }
    void SetHourOffset(std::int32_t iValue) override { UpdateFieldDefault(fHourOffset, iValue); }
    QString GetRegionMapping() override { return ReadField(fRegionMapping); }
    void SetRegionMapping(const QString& iValue) override
    {
        UpdateFieldDefault(fRegionMapping, iValue);
    }
    bool GetReset() override { return ReadField(fReset); }
    void SetReset(bool iValue) override { UpdateFieldDefault(fReset, iValue); }

protected:
    // Protected, so code outside the hierarchy cannot delete an item through a pointer to this
    // base.
    ~TBaseSubPlaylistDBTemplateItem() override = default;

private:
    // Private even to the derived kinds, which must use the accessors and so keep to ReadField and
    // UpdateFieldDefault.
    std::int32_t fSubPlaylist = 0;
    QString fStation;
    std::int32_t fHourOffset = 0;
    QString fRegionMapping;
    bool fReset = false;
};

class TSubPlaylistContainerDBTemplateItem : public TBaseSubPlaylistDBTemplateItem,
                                            public virtual ISubPlaylistContainerDBTemplateItem {
public:
    // Each kind needs its own ClassInfo: registration asks for T::ClassInfo(), and a kind without
    // one would compile and be registered with its base's information.
    static const TClassInfo& ClassInfo();

    using TBaseSubPlaylistDBTemplateItem::TBaseSubPlaylistDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetTitle() override { return ReadField(fTitle); }
    void SetTitle(const QString& iValue) override { UpdateFieldDefault(fTitle, iValue); }
    QString GetArtist() override { return ReadField(fArtist); }
    void SetArtist(const QString& iValue) override { UpdateFieldDefault(fArtist, iValue); }
    TPlaylistItemType GetItemType() override { return ReadField(fItemType); }
    void SetItemType(TPlaylistItemType iValue) override { UpdateFieldDefault(fItemType, iValue); }

private:
    QString fTitle;
    QString fArtist;
    // Stays pitUnknown until SetItemType is called.
    TPlaylistItemType fItemType = pitUnknown;
};

// Adds no fields; the interface it answers for and its class information are what tell it from the
// other kinds.
class TNextFromSubPlaylistDBTemplateItem : public TBaseSubPlaylistDBTemplateItem,
                                           public virtual INextFromSubPlaylistDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseSubPlaylistDBTemplateItem::TBaseSubPlaylistDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
};

class TAllFromSubPlaylistDBTemplateItem : public TBaseSubPlaylistDBTemplateItem,
                                          public virtual IAllFromSubPlaylistDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseSubPlaylistDBTemplateItem::TBaseSubPlaylistDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
};
