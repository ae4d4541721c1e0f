#pragma once

// "RegionContainer": one region container at the position, whose content differs per
// region: each region 1 to 255 names the sub-playlist it plays (0 = the station's first).
// The table is stored as "Mapping" elements (XML) or a "Mapping" object (JSON) of the
// regions that are not 0; the older "CategoryMapping" elements are read too.

#include "scheduler/model/BaseDBTemplateItem.h"

#include <array>

class TRegionContainerDBTemplateItem : public TBaseDBTemplateItem,
                                       public virtual IRegionContainerDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseDBTemplateItem::TBaseDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetSubPlaylist(std::uint8_t iRegion) override;
    void SetSubPlaylist(std::uint8_t iRegion, std::int32_t iValue) override;
    QString GetTitle() override { return ReadField(fTitle); }
    void SetTitle(const QString& iValue) override { UpdateFieldDefault(fTitle, iValue); }
    QString GetArtist() override { return ReadField(fArtist); }
    void SetArtist(const QString& iValue) override { UpdateFieldDefault(fArtist, iValue); }
    TPlaylistItemType GetItemType() override { return ReadField(fItemType); }
    void SetItemType(TPlaylistItemType iValue) override { UpdateFieldDefault(fItemType, iValue); }
    TAutoFillMethod GetAutoFillMethod() override { return ReadField(fAutoFillMethod); }
    void SetAutoFillMethod(TAutoFillMethod iValue) override
    {
        UpdateFieldDefault(fAutoFillMethod, iValue);
    }
    QString GetFiller() override { return ReadField(fFiller); }
    void SetFiller(const QString& iValue) override { UpdateFieldDefault(fFiller, iValue); }

protected:
    ~TRegionContainerDBTemplateItem() override = default;

    void DoLoadFromXML(const Ref<ISXMLNode>& iNode) override;
    void DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter) override;
    void DoLoad(const Ref<IPersistentObject>& iObject) override;
    Ref<IPersistentObject> DoSave(std::uint32_t iFilter) override;
    void DoClear() override;
    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;

private:
    // Reads the elements of one form; false when there are none.
    bool LoadMappings(const Ref<ISXMLNode>& iNode, const QString& iElement, const QString& iValue);

    QString fTitle;
    QString fArtist;
    TPlaylistItemType fItemType = pitUnknown;
    TAutoFillMethod fAutoFillMethod = afmSilence;
    QString fFiller;
    // Index 0 is region 1.
    std::array<std::int32_t, 255> fSubPlaylist {};
};
