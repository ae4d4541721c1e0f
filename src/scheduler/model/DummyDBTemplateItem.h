#pragma once

// The dummy kinds: one dummy playlist item with a title, artist, type, colour and the
// position's duration. The start-of-hour and end-of-hour markers are dummies that start
// hard-fixed at the top of the hour or one hour later and prevent floating around them.

#include "scheduler/model/BaseDBTemplateItem.h"

class TBaseDummyDBTemplateItem : public TBaseDBTemplateItem,
                                 public virtual IBaseDummyDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseDBTemplateItem::TBaseDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetItemTitle() override { return ReadField(fItemTitle); }
    void SetItemTitle(const QString& iValue) override { UpdateFieldDefault(fItemTitle, iValue); }
    QString GetItemArtist() override { return ReadField(fItemArtist); }
    void SetItemArtist(const QString& iValue) override { UpdateFieldDefault(fItemArtist, iValue); }
    TPlaylistItemType GetItemType() override { return ReadField(fItemType); }
    void SetItemType(TPlaylistItemType iValue) override { UpdateFieldDefault(fItemType, iValue); }
    TColor GetItemColor() override { return ReadField(fItemColor); }
    void SetItemColor(TColor iValue) override { UpdateFieldDefault(fItemColor, iValue); }

protected:
    ~TBaseDummyDBTemplateItem() override = default;

    // The marker kinds: the title, hard timing at iFixTime and no floating.
    void InitMarker(const QString& iTitle, TDateTime iFixTime);

    QString fItemTitle;
    QString fItemArtist;
    TPlaylistItemType fItemType = pitUnknown;
    TColor fItemColor = clNone;
};

class TDummyDBTemplateItem : public TBaseDummyDBTemplateItem, public virtual IDummyDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseDummyDBTemplateItem::TBaseDummyDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
};

class TStartOfHourDBTemplateItem : public TBaseDummyDBTemplateItem,
                                   public virtual IStartOfHourDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseDummyDBTemplateItem::TBaseDummyDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    void InitDefaults() override;
};

class TEndOfHourDBTemplateItem : public TBaseDummyDBTemplateItem,
                                 public virtual IEndOfHourDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseDummyDBTemplateItem::TBaseDummyDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    void InitDefaults() override;
};
