/*
 * Detects changes by comparing two copies of the durations and status flags. The setters write
 * inside an update scope; DoBeginUpdate remembers the values and DoEndUpdate compares them with
 * the current ones. A difference in either raises one common change bit, so a listener learns that
 * something changed but not which value.
 */
#include "scheduler/model/DBTemplateItemMetadata.h"

#include "core/UpdateScope.h"

namespace {

constexpr std::uint32_t kRecalculated = 0x40;

} // namespace

const TClassInfo& TDBTemplateItemMetadata::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDBTemplateItemMetadata, TSerializableListMetadata>(
            "TDBTemplateItemMetadata", Attributes());
    return sInfo;
}

HRESULT TDBTemplateItemMetadata::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBTemplateItemMetadata>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableListMetadata::QueryInterface(iIID, oObject);
}

double TDBTemplateItemMetadata::GetCalculatedDuration(TDBTemplateItemDurationType iType)
{
    return ReadField(fCalculatedDurations[iType]);
}

void TDBTemplateItemMetadata::SetCalculatedDuration(
    TDBTemplateItemDurationType iType, double iValue)
{
    TUpdateScope update(this);
    fCalculatedDurations[iType] = iValue;
}

void TDBTemplateItemMetadata::SetStatusFlags(TDBTemplateItemStatusFlags iValue)
{
    TUpdateScope update(this);
    fStatusFlags = iValue;
}

void TDBTemplateItemMetadata::DoBeginUpdate()
{
    TSerializableListMetadata::DoBeginUpdate();
    // This snapshot also covers writes made through Duration() and Flags(), which bypass the
    // setters, as long as they fall between the two hooks.
    fLastCalculatedDurations = fCalculatedDurations;
    fLastStatusFlags = fStatusFlags;
}

void TDBTemplateItemMetadata::DoEndUpdate()
{
    TSerializableListMetadata::DoEndUpdate();
    // Only the net effect counts: a duration going from 10 to 12 and back to 10 before this point
    // reports nothing.
    bool changed = !(fStatusFlags == fLastStatusFlags);
    for (std::size_t i = 0; i < fCalculatedDurations.size(); ++i)
        // NaN never equals itself, so a value that is not a number counts as changed.
        if (!(fCalculatedDurations[i] == fLastCalculatedDurations[i]))
            changed = true;
    if (changed)
        fChanged |= kRecalculated;
}
