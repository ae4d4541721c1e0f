/*
 * Builds the batch message: the per-object entries are moved in and their flags are ORed together
 * once at construction, so a reader gets the combined mask without walking the array.
 */
#include "core/ObjectsChangeMessage.h"

#include "core/BaseMessage.h"

namespace {

std::uint32_t AllChangedDetails(const TObjectChangesArray& iChanges)
{
    std::uint32_t all = 0;
    for (const TObjectChanges& change : iChanges)
        all |= change.ChangedDetails;
    return all;
}

} // namespace

// The mask is taken from fChanges, as iChanges has been moved from by then; this needs fChanges
// declared before fAllChangedDetails.
TObjectsChangeMessage::TObjectsChangeMessage(
    TObjectID iSender, const QString& iMessageType, TObjectChangesArray iChanges)
    : fBase(TBaseMessage::New(iSender, iMessageType))
    , fChanges(std::move(iChanges))
    , fAllChangedDetails(AllChangedDetails(fChanges))
{
}

Ref<IObjectsChangeMessage> TObjectsChangeMessage::New(
    TObjectID iSender, const QString& iMessageType, TObjectChangesArray iChanges)
{
    return Ref<IObjectsChangeMessage>(
        new TObjectsChangeMessage(iSender, iMessageType, std::move(iChanges)));
}

HRESULT TObjectsChangeMessage::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IObjectsChangeMessage, IBaseMessage>(this, iIID, oObject);
}
