/*
 * Extends the in-memory audio store with a callback for each appended block.
 */
#include "gui/editors/VTMemoryStreamAdapter.h"

const TClassInfo& TVTMemoryStreamAdapter::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TVTMemoryStreamAdapter, TMemoryFileData>(
        "TVTMemoryStreamAdapter", Attributes());
    return sInfo;
}

TVTMemoryStreamAdapter::TVTMemoryStreamAdapter(
    const Ref<IInstanceData>& iInstance, TListener iListener)
    : TMemoryFileData(iInstance)
    , fListener(std::move(iListener))
{
}

std::int32_t TVTMemoryStreamAdapter::Append(const void* iBuffer, std::int32_t iCount)
{
    // Stored before the listener is told, so the listener already finds the block in the data. It
    // runs inside this call and delays the recording thread.
    TMemoryFileData::Append(iBuffer, iCount);
    if (fListener)
        fListener(iBuffer, iCount);
    return iCount;
}
