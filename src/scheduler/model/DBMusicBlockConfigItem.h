#pragma once

// TDBMusicBlockConfigItem: one entry of a music block: a folder to pick from (or one
// specific item), hard attribute conditions, weighted soft attribute filters, and an
// optional opener and closer. The soft filters are stored in a form of their own:
// "SoftAttributeFilters/Filter/FilterValue" in XML, an array of objects in JSON; both
// only when there is at least one filter.

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "core/SerializableObject.h"

class TDBMusicBlockConfigItem : public TSerializableObject, public virtual IDBMusicBlockConfigItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TDBMusicBlockConfigItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TDBMusicBlockConfigItemMode GetMode() override { return ReadField(fMode); }
    void SetMode(TDBMusicBlockConfigItemMode iValue) override { UpdateFieldDefault(fMode, iValue); }
    QString GetFolder() override { return ReadField(fFolder); }
    void SetFolder(const QString& iValue) override { UpdateFieldDefault(fFolder, iValue); }
    bool GetRecursive() override { return ReadField(fRecursive); }
    void SetRecursive(bool iValue) override { UpdateFieldDefault(fRecursive, iValue); }
    TPlaylistItemType GetItemType() override { return ReadField(fItemType); }
    void SetItemType(TPlaylistItemType iValue) override { UpdateFieldDefault(fItemType, iValue); }
    Ref<IStrings> GetAttributes() override;
    void SetAttributes(const Ref<IStrings>& iValue) override;
    TSoftAttributeFilterArray GetSoftAttributeFilters() override
    {
        return ReadField(fSoftAttributeFilters);
    }
    void SetSoftAttributeFilters(const TSoftAttributeFilterArray& iValue) override;
    QString GetItem() override { return ReadField(fItem); }
    void SetItem(const QString& iValue) override { UpdateFieldDefault(fItem, iValue); }
    QString GetOpener() override { return ReadField(fOpener); }
    void SetOpener(const QString& iValue) override { UpdateFieldDefault(fOpener, iValue); }
    QString GetCloser() override { return ReadField(fCloser); }
    void SetCloser(const QString& iValue) override { UpdateFieldDefault(fCloser, iValue); }

protected:
    ~TDBMusicBlockConfigItem() override = default;

    void DoLoadFromXML(const Ref<ISXMLNode>& iNode) override;
    void DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter) override;
    void DoLoad(const Ref<IPersistentObject>& iObject) override;
    Ref<IPersistentObject> DoSave(std::uint32_t iFilter) override;
    void DoClear() override;
    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;

private:
    TDBMusicBlockConfigItemMode fMode = imFolder;
    QString fFolder;
    bool fRecursive = false;
    TPlaylistItemType fItemType = pitUnknown;
    Ref<IStrings> fAttributes;
    QString fItem;
    QString fOpener;
    QString fCloser;
    TSoftAttributeFilterArray fSoftAttributeFilters;
};
