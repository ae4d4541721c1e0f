#pragma once

// The random-pick kinds: one item picked from a folder ("Random"), or picks from it until
// the position's time is filled ("RandomFill"). Both read the older form of these
// positions too, whose folder and item type were child elements "Folder" and "Type".

#include "scheduler/model/BaseDBTemplateItem.h"

class TBaseRandomDBTemplateItem : public TBaseDBTemplateItem,
                                  public virtual IBaseRandomDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseRandomDBTemplateItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetFolder() override { return ReadField(fFolder); }
    void SetFolder(const QString& iValue) override { UpdateFieldDefault(fFolder, iValue); }
    bool GetRecursive() override { return ReadField(fRecursive); }
    void SetRecursive(bool iValue) override { UpdateFieldDefault(fRecursive, iValue); }
    TPlaylistItemType GetItemType() override { return ReadField(fItemType); }
    void SetItemType(TPlaylistItemType iValue) override { UpdateFieldDefault(fItemType, iValue); }
    Ref<IStrings> GetAttributes() override { return fAttributes; }

protected:
    ~TBaseRandomDBTemplateItem() override = default;

    void InitDefaults() override;
    void DoLoadFromXML(const Ref<ISXMLNode>& iNode) override;

    QString fFolder;
    bool fRecursive = false;
    TPlaylistItemType fItemType = pitUnknown;
    Ref<IStrings> fAttributes;
};

class TRandomDBTemplateItem : public TBaseRandomDBTemplateItem,
                              public virtual IRandomDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseRandomDBTemplateItem::TBaseRandomDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
};

class TRandomFillDBTemplateItem : public TBaseRandomDBTemplateItem,
                                  public virtual IRandomFillDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseRandomDBTemplateItem::TBaseRandomDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    void InitDefaults() override;
};
