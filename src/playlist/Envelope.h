#pragma once

// TEnvelope: the volume envelope of an item, a list of points between a begin value that
// holds at position 0 and an end value that holds at the item's end.
//
// The points are kept in insertion order (GetItem, the stored forms); after every update
// that changed the envelope or one of its points, the positions and values are copied
// into two arrays stable-sorted by position, which GetPosition, GetValue, GetSortedPoints
// and the evaluation read. Evaluation walks those arrays and allocates nothing.
//
// Threads: any thread. The points share the envelope's lock (an item's envelope shares the
// item's); readers of the sorted arrays hold the read lock. A point's change reaches the
// envelope through the point's synchronous change handler, on the changing thread.

#include "playlist/intf/CueDataIntf.h"

#include "core/SerializableList.h"

class TEnvelope : public TSerializableList, public IEnvelope {
public:
    static const TClassInfo& ClassInfo();

    // The envelope of the factory and of loading: begin and end 0 dB.
    explicit TEnvelope(const Ref<IInstanceData>& iInstance);
    TEnvelope(const Ref<IInstanceData>& iInstance, TEnvelopeValue iBegin, TEnvelopeValue iEnd);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IEnvelope
    using TSerializableList::GetValue;
    Ref<IEnvelopePoint> AddPoint(
        double iPosition, TEnvelopeValue iValue, const QString& iTag = QString()) override;
    double GetPosition(std::int32_t iIndex) override;
    TEnvelopeValue GetValue(std::int32_t iIndex) override;
    void GetSortedPoints(TTimeValueArray& oPositions, TEnvelopeValueArray& oValues) override;
    TEnvelopeValue GetValueAtPosition(double iPosition, double iDuration) override;
    Ref<IEnvelopePoint> GetItem(std::int32_t iIndex) override;
    TEnvelopeValue GetBegin() override { return fBegin; }
    TEnvelopeValue GetEnd() override { return fEnd; }
    void RemoveByTag(const QString& iTag) override;
    Ref<IEnvelope> Merge(const Ref<IEnvelope>& iOther, double iDuration) override;

    // A new envelope of the same instance, begin and end (CloneList and Copy use it).
    Ref<IBaseList> CreateEmpty() override;

protected:
    ~TEnvelope() override;

    // Every entry is a point, whatever class name the input gives.
    Ref<ISerializable> CreateItemFromClassName(
        const QList<Ref<IFactoryClass>>& iClasses, const QString& iClassName) override;
    QList<Ref<IFactoryClass>> GetItemClasses() override { return {}; }
    void AfterAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;
    void BeforeRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing) override;
    void DoEndUpdate() override;

private:
    // A point changed: the envelope changes with all details.
    void PointChanged();
    void RebuildSorted();

    const TEnvelopeValue fBegin;
    const TEnvelopeValue fEnd;
    TTimeValueArray fSortedPositions;
    TEnvelopeValueArray fSortedValues;
};
