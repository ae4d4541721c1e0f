#pragma once

// TDBTransitionTemplate: a named, stored list of transition rules that the weekly
// assignment can pick per hour beside the music template. The template and its list
// share one lock.

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "core/SerializableObject.h"

class TDBTransitionTemplate : public TSerializableObject, public virtual IDBTransitionTemplate {
public:
    static const TClassInfo& ClassInfo();

    explicit TDBTransitionTemplate(const Ref<IInstanceData>& iInstance);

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
    Ref<IDBTransitionRuleList> GetRules() override { return fRules; }

protected:
    ~TDBTransitionTemplate() override = default;

    void SetMutex(const Ref<IMutex>& iValue) override;

private:
    QString fID;
    QString fName;
    QString fDescription;
    Ref<IDBTransitionRuleList> fRules;
};

// A new, empty rule list for a template that shares its lock with it.
Ref<IDBTransitionRuleList> NewTransitionRuleList(
    const Ref<IInstanceData>& iInstance, const Ref<IMutex>& iLock);
