/*
 * Keeps a level curve made of volume points and evaluates it at a given position. The base list's
 * fItems holds the points in insertion order, while fSortedPositions and fSortedValues hold the
 * same points by position. Adding a point hooks its change handler to PointChanged, which runs an
 * update on the envelope; DoEndUpdate then rebuilds both arrays for the lookups. The handler holds
 * a plain pointer to the envelope, so removal and destruction have to unhook it.
 */
#include "playlist/Envelope.h"

#include "playlist/EnvelopePoint.h"

#include "core/RuntimeExceptions.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <numeric>

const TClassInfo& TEnvelope::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TEnvelope, TSerializableList>("TEnvelope",
        Attributes(ClassIDAttribute("Envelope"), PersistentXMLNodeNameAttribute("VolumeEnvelope"),
            PersistencyUseClassNameAttribute(true),
            SerializableListGUIDsAttribute(IEnvelope::IID, IEnvelopePoint::IID)));
    return sInfo;
}

TEnvelope::TEnvelope(const Ref<IInstanceData>& iInstance)
    : TEnvelope(iInstance, 0, 0)
{
}

TEnvelope::TEnvelope(
    const Ref<IInstanceData>& iInstance, TEnvelopeValue iBegin, TEnvelopeValue iEnd)
    : TSerializableList(iInstance)
    , fBegin(iBegin)
    , fEnd(iEnd)
{
    fChangeMessage = QStringLiteral("ENVELOPE_CHANGE");
}

TEnvelope::~TEnvelope()
{
    // Points that outlive the envelope must not call back into it.
    for (const Ref<IInterface>& item : fItems)
        if (Ref<IUpdateObject> point = Supports<IUpdateObject>(item))
            point->SetOnSyncChange({});
}

HRESULT TEnvelope::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IEnvelope>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableList::QueryInterface(iIID, oObject);
}

Ref<IBaseList> TEnvelope::CreateEmpty()
{
    return Ref<IBaseList>(static_cast<IEnvelope*>(NewObject<TEnvelope>(fInstance, fBegin, fEnd)));
}

Ref<ISerializable> TEnvelope::CreateItemFromClassName(
    const QList<Ref<IFactoryClass>>&, const QString&)
{
    return Ref<ISerializable>(static_cast<IEnvelopePoint*>(NewObject<TEnvelopePoint>(fInstance)));
}

void TEnvelope::AfterAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex)
{
    TSerializableList::AfterAdd(iItem, iMetadata, iIndex);
    Ref<IUpdateObject> point = Supports<IUpdateObject>(iItem);
    if (!point)
        return;
    // Point changes arrive through the synchronous handler, so the list's queued
    // observation would only report each of them a second time, later.
    point->RemoveObserver(GetMessageHandle());
    point->SetSharedLock(fMutex);
    point->SetOnSyncChange(
        [this](TUpdateObject*, TObjectID, const QString&, std::uint32_t) { PointChanged(); });
}

void TEnvelope::BeforeRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
    std::int32_t iIndex, bool iClearing)
{
    if (Ref<IUpdateObject> point = Supports<IUpdateObject>(iItem))
        point->SetOnSyncChange({});
    TSerializableList::BeforeRemove(iItem, iMetadata, iIndex, iClearing);
}

void TEnvelope::PointChanged()
{
    // Setting fChanged alone would leave the sorted arrays stale; the surrounding update is what
    // leads to DoEndUpdate and the rebuild.
    BeginUpdate();
    fChanged |= fDefaultChangedDetails;
    EndUpdate();
}

void TEnvelope::DoEndUpdate()
{
    TSerializableList::DoEndUpdate();
    if (fChanged != 0)
        RebuildSorted();
}

void TEnvelope::RebuildSorted()
{
    const std::int32_t count = DoGetCount();
    QVector<std::int32_t> order(count);
    QVector<double> positions(count);
    QVector<TEnvelopeValue> values(count);
    for (std::int32_t i = 0; i < count; ++i) {
        Ref<IEnvelopePoint> point = Supports<IEnvelopePoint>(fItems[static_cast<std::size_t>(i)]);
        positions[i] = point ? point->GetPosition() : 0;
        values[i] = point ? point->GetValue() : 0;
    }
    // Sorts indices, not points: inserted positions 8, 2, 5 give the order 1, 2, 0 and so the
    // sorted positions 2, 5, 8. Equal positions keep their insertion order, which decides the
    // value that GetValueAtPosition finds there.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
        [&](std::int32_t a, std::int32_t b) { return positions[a] < positions[b]; });
    fSortedPositions.resize(count);
    fSortedValues.resize(count);
    for (std::int32_t i = 0; i < count; ++i) {
        fSortedPositions[i] = positions[order[i]];
        fSortedValues[i] = values[order[i]];
    }
}

Ref<IEnvelopePoint> TEnvelope::AddPoint(
    double iPosition, TEnvelopeValue iValue, const QString& iTag)
{
    Ref<IEnvelopePoint> point(static_cast<IEnvelopePoint*>(NewObject<TEnvelopePoint>(fInstance)));
    TUpdateScope update(this);
    point->SetSharedLock(fMutex);
    // The change handler is attached only when Add runs, so these setters do not reach
    // PointChanged and the point enters the list complete.
    point->SetPosition(iPosition);
    point->SetValue(iValue);
    point->SetTag(iTag);
    Add(point);
    update.End();
    return point;
}

double TEnvelope::GetPosition(std::int32_t iIndex)
{
    TReadScope read(this);
    // The index counts by position, not by insertion: after adding points at 8, 2 and 5, index 0
    // gives 2 here, while GetItem(0) gives the point at 8.
    if (iIndex < 0 || iIndex >= fSortedPositions.size())
        throw ERangeError();
    return fSortedPositions[iIndex];
}

TEnvelopeValue TEnvelope::GetValue(std::int32_t iIndex)
{
    TReadScope read(this);
    if (iIndex < 0 || iIndex >= fSortedValues.size())
        throw ERangeError();
    return fSortedValues[iIndex];
}

void TEnvelope::GetSortedPoints(TTimeValueArray& oPositions, TEnvelopeValueArray& oValues)
{
    TReadScope read(this);
    oPositions = fSortedPositions;
    oValues = fSortedValues;
}

TEnvelopeValue TEnvelope::GetValueAtPosition(double iPosition, double iDuration)
{
    TReadScope read(this);
    // Positions past the end evaluate as the end itself: with a duration of 10, a query at 12 is
    // answered as one at 10.
    const double position = std::min(iPosition, iDuration);
    double leftPosition = 0;
    TEnvelopeValue leftValue = fBegin;
    std::int32_t right = 0;
    const std::int32_t count = static_cast<std::int32_t>(fSortedPositions.size());
    for (; right < count; ++right) {
        const double p = fSortedPositions[right];
        // An exact hit returns the stored value without converting it. Of several points at one
        // position the first wins here, but the last becomes the left side for later positions:
        // with -3 and then -9 at 5, position 5 gives -3 and position 6 ramps from -9.
        if (p == position)
            return fSortedValues[right];
        if (p > position)
            break;
        leftPosition = p;
        leftValue = fSortedValues[right];
    }
    const double rightPosition = right < count ? fSortedPositions[right] : iDuration;
    const TEnvelopeValue rightValue = right < count ? fSortedValues[right] : fEnd;

    // The ramp is linear in the factor, not in decibels: from factor 1 at position 10 to factor
    // 0.5 at position 20, position 15 gives 0.75, which is then converted back.
    const float leftFactor = DBToFactor(static_cast<float>(leftValue));
    const float rightFactor = DBToFactor(static_cast<float>(rightValue));
    // Points a second or less apart ramp as if they were a second apart.
    double span = rightPosition - leftPosition;
    if (span <= 1)
        span = 1;
    const double factor
        = leftFactor + (position - leftPosition) * (rightFactor - leftFactor) / span;
    return FactorToDB(static_cast<float>(factor));
}

Ref<IEnvelopePoint> TEnvelope::GetItem(std::int32_t iIndex)
{
    return Supports<IEnvelopePoint>(GetListItem(iIndex));
}

void TEnvelope::RemoveByTag(const QString& iTag)
{
    TUpdateScope update(this);
    // Runs from the end because a deletion shifts the entries after it; counting up would skip the
    // entry that follows a deleted one.
    for (std::int32_t i = DoGetCount() - 1; i >= 0; --i) {
        Ref<IEnvelopePoint> point = Supports<IEnvelopePoint>(fItems[static_cast<std::size_t>(i)]);
        if (point && point->GetTag() == iTag)
            Delete(i);
    }
    update.End();
}

Ref<IEnvelope> TEnvelope::Merge(const Ref<IEnvelope>& iOther, double iDuration)
{
    Ref<IEnvelope> result(static_cast<IEnvelope*>(NewObject<TEnvelope>(fInstance, fBegin, fEnd)));
    TUpdateScope update(result.get());
    {
        TReadScope read(this);
        for (std::int32_t i = 0; i < DoGetCount(); ++i) {
            Ref<IEnvelopePoint> point
                = Supports<IEnvelopePoint>(fItems[static_cast<std::size_t>(i)]);
            // Levels are added in decibels: a point of -6 here, where the other envelope evaluates
            // to -3, becomes -9.
            result->AddPoint(point->GetPosition(),
                point->GetValue() + iOther->GetValueAtPosition(point->GetPosition(), iDuration),
                point->GetTag());
        }
        TReadScope readOther(iOther.get());
        const std::int32_t count = iOther->GetCount();
        for (std::int32_t i = 0; i < count; ++i) {
            Ref<IEnvelopePoint> point = iOther->GetItem(i);
            // The other envelope's points are sampled against this one in the same way, so a
            // position held once by each gives two points of equal value.
            result->AddPoint(point->GetPosition(),
                point->GetValue() + GetValueAtPosition(point->GetPosition(), iDuration),
                point->GetTag());
        }
    }
    update.End();
    return result;
}
