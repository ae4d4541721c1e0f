/*
 * Stores the stage and its mixer stream for the inline getters, and answers interface queries with
 * IRecordDeviceAccess.
 */
#include "encoder/EncoderRecordDeviceAccess.h"

TEncoderRecordDeviceAccess::TEncoderRecordDeviceAccess(
    TBassStreamingMixer iStage, std::uint32_t iChannel)
    : fStage(iStage)
    , fChannel(iChannel)
{
}

HRESULT TEncoderRecordDeviceAccess::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IRecordDeviceAccess>(this, iIID, oObject);
}
