#pragma once

// TDBMusicTemplate: where the songs of an hour come from: sixteen numbered music blocks,
// the import settings of an outside scheduler's files, and the transition rules applied
// between consecutive songs. The blocks and the rule list share the template's lock; the
// entries, rules and import settings keep their own. XML holds the blocks as sixteen
// "BlockConfig" elements numbered by their attribute "Block"; JSON as the array
// "BlockConfig" in block order.

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "core/SerializableObject.h"

#include <array>

class TDBMusicTemplate : public TSerializableObject, public virtual IDBMusicTemplate {
public:
    static const TClassInfo& ClassInfo();

    explicit TDBMusicTemplate(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetID() override { return ReadField(fID); }
    void SetID(const QString& iValue) override { UpdateFieldDefault(fID, iValue); }
    QString GetName() override { return ReadField(fName); }
    void SetName(const QString& iValue) override { UpdateFieldDefault(fName, iValue); }
    QString GetDescription() override { return ReadField(fDescription); }
    void SetDescription(const QString& iValue) override
    {
        UpdateFieldDefault(fDescription, iValue);
    }
    Ref<IPlaylistImportSettings> GetImportSettings() override;
    Ref<IDBTransitionRuleList> GetTransitionRules() override { return fTransitionRules; }
    Ref<IDBMusicBlockConfig> GetBlockConfig(std::int32_t iBlock) override;

protected:
    ~TDBMusicTemplate() override = default;

    void SetMutex(const Ref<IMutex>& iValue) override;
    void DoLoadFromXML(const Ref<ISXMLNode>& iNode) override;
    void DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter) override;
    void DoLoad(const Ref<IPersistentObject>& iObject) override;
    Ref<IPersistentObject> DoSave(std::uint32_t iFilter) override;
    void DoClear() override;
    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;

private:
    void ClearBlocks();

    QString fID;
    QString fName;
    QString fDescription;
    Ref<ISerializable> fImportSettings;
    Ref<IDBTransitionRuleList> fTransitionRules;
    std::array<Ref<IDBMusicBlockConfig>, kMusicBlockCount> fBlockConfig;
};
