#pragma once

// The base of the entries of an item's marker list: a position in seconds, stored as the
// attribute "Position" of the element "CueDataItem". Kinds of markers derive from it and
// are made by the factory by class identifier.
//
// Threads: any thread, under the lock of the list that holds the marker.

#include "playlist/intf/CueDataIntf.h"

#include "core/SerializableObject.h"

class TBaseCueDataItem : public TSerializableObject, public virtual ICueDataItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseCueDataItem(const Ref<IInstanceData>& iInstance, double iPosition = 0);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetDescription() override;
    double GetPosition() override { return ReadField(fPosition); }
    void SetPosition(double iValue) override { UpdateFieldDefault(fPosition, iValue); }
    QString GetParameters() override;

protected:
    ~TBaseCueDataItem() override = default;

    void InitDefaults() override;
    // The text that names the marker's content; empty here.
    virtual QString DoGetParameters() { return QString(); }

private:
    double fPosition = 0;
    // The position given to the constructor, kept over InitDefaults.
    double fInitialPosition = 0;
};
