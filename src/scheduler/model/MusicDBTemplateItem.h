#pragma once

// The music kinds, which draw songs from a numbered music block of the music template:
// one song ("MusicOneSong", planned at 210 s), the whole block ("MusicBlock"), or songs
// until the position's time is filled ("MusicFill").

#include "scheduler/model/BaseDBTemplateItem.h"

class TBaseMusicDBTemplateItem : public TBaseDBTemplateItem, public virtual IMusicDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseDBTemplateItem::TBaseDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetBlock() override { return ReadField(fBlock); }
    void SetBlock(std::int32_t iValue) override { UpdateFieldDefault(fBlock, iValue); }

protected:
    ~TBaseMusicDBTemplateItem() override = default;

    std::int32_t fBlock = 1;
};

class TMusicOneSongDBTemplateItem : public TBaseMusicDBTemplateItem,
                                    public virtual IMusicOneSongDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseMusicDBTemplateItem::TBaseMusicDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    void InitDefaults() override;
};

class TMusicBlockDBTemplateItem : public TBaseMusicDBTemplateItem,
                                  public virtual IMusicBlockDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseMusicDBTemplateItem::TBaseMusicDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
};

class TMusicFillDBTemplateItem : public TBaseMusicDBTemplateItem,
                                 public virtual IMusicFillDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseMusicDBTemplateItem::TBaseMusicDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    void InitDefaults() override;
};
