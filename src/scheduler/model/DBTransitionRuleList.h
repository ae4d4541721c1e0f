#pragma once

// TDBTransitionRuleList: the transition rules of a music or transition template, applied
// in list order. It does not own its rules (each keeps its own lock) and reads every
// stored rule as a transition rule, whatever class it names.

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "core/SerializableList.h"

class TDBTransitionRuleList : public TSerializableList, public virtual IDBTransitionRuleList {
public:
    static const TClassInfo& ClassInfo();

    explicit TDBTransitionRuleList(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IDBTransitionRule> GetItem(std::int32_t iIndex) override;

protected:
    ~TDBTransitionRuleList() override = default;

    Ref<ISerializable> CreateItemFromClassName(
        const QList<Ref<IFactoryClass>>& iClasses, const QString& iClassName) override;
    QString GetClassNameFromXML(const Ref<ISXMLNode>& iNode) override;
};
