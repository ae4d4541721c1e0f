#pragma once

// TDBMusicBlockConfig: one music block of a music template: where its songs come from
// (the internal scheduler, an outside scheduler's file, or that file with the internal
// entries as fallback), how its entries are walked, and the entries. It does not own
// its entries and reads every stored entry as a block entry, whatever class it names.

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "core/SerializableList.h"

class TDBMusicBlockConfig : public TSerializableList, public virtual IDBMusicBlockConfig {
public:
    static const TClassInfo& ClassInfo();

    explicit TDBMusicBlockConfig(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TDBMusicSource GetSource() override { return ReadField(fSource); }
    void SetSource(TDBMusicSource iValue) override { UpdateFieldDefault(fSource, iValue); }
    TDBMusicBlockMode GetMode() override { return ReadField(fMode); }
    void SetMode(TDBMusicBlockMode iValue) override { UpdateFieldDefault(fMode, iValue); }
    Ref<IDBMusicBlockConfigItem> GetItem(std::int32_t iIndex) override;

protected:
    ~TDBMusicBlockConfig() override = default;

    Ref<ISerializable> CreateItemFromClassName(
        const QList<Ref<IFactoryClass>>& iClasses, const QString& iClassName) override;
    QString GetClassNameFromXML(const Ref<ISXMLNode>& iNode) override;

private:
    TDBMusicSource fSource = msInternal;
    TDBMusicBlockMode fMode = mbmExactRepeat;
};
