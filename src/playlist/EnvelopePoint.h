#pragma once

// One point of a volume envelope (TEnvelope): a position in seconds, a gain in dB and the
// tag of the feature that added it. Stored as the element "EnvelopePoint" with the three
// values as attributes and no "Class".
//
// Threads: any thread, under the lock of the envelope that holds the point.

#include "playlist/intf/CueDataIntf.h"

#include "core/SerializableObject.h"

class TEnvelopePoint : public TSerializableObject, public IEnvelopePoint {
public:
    static const TClassInfo& ClassInfo();

    using TSerializableObject::TSerializableObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    using TSerializableObject::GetValue;
    using TSerializableObject::SetValue;
    double GetPosition() override { return ReadField(fPosition); }
    void SetPosition(double iValue) override { UpdateFieldDefault(fPosition, iValue); }
    TEnvelopeValue GetValue() override { return static_cast<TEnvelopeValue>(ReadField(fValue)); }
    void SetValue(TEnvelopeValue iValue) override
    {
        UpdateFieldDefault(fValue, static_cast<TExtended>(iValue));
    }
    QString GetTag() override { return ReadField(fTag); }
    void SetTag(const QString& iValue) override { UpdateFieldDefault(fTag, iValue); }

protected:
    ~TEnvelopePoint() override = default;

private:
    double fPosition = 0;
    TExtended fValue = 0;
    QString fTag;
};
