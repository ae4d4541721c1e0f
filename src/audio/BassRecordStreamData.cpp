/*
 * Keeps a record device open from construction to destruction and passes requests for client
 * streams on to it. The device counts one use for this object and one more per stream, so two
 * streams make three uses.
 */
#include "audio/BassRecordStreamData.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassAudioModuleIntf.h"
#include "audio/BassRecordDeviceIntf.h"

const TClassInfo& TBassRecordStreamData::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassRecordStreamData, TUpdateObject>(
        "TBassRecordStreamData", Attributes());
    return sInfo;
}

TBassRecordStreamData::TBassRecordStreamData(
    const Ref<IInstanceData>& iInstance, const Ref<IBassRecordDevice>& iDevice)
    : TUpdateObject(iInstance)
    , fDevice(iDevice)
{
    fDevice->Acquire();
    fSuccess = true;
    // The destructor does not run when a constructor throws, so a failed module lookup must
    // release the device here.
    try {
        fModule = GetBassAudioModule(iInstance);
    } catch (...) {
        fDevice->Release();
        fSuccess = false;
        throw;
    }
}

TBassRecordStreamData::~TBassRecordStreamData()
{
    if (!fSuccess)
        return;
    // An exception leaving a destructor would end the program, so a failing release is swallowed.
    try {
        fDevice->Release();
    } catch (...) {
    }
}

HRESULT TBassRecordStreamData::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassStreamData>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

QString TBassRecordStreamData::GetDescription()
{
    return fDevice->GetDisplayName();
}

std::uint32_t TBassRecordStreamData::CreateClientStream()
{
    const std::uint32_t handle = fDevice->CreateClientStream();
    // The delay is set before the handle is returned, so the caller's first read already lags
    // behind the input.
    ResetSplitStreamDelayed(handle, fModule->GetDefaultRecordingPrebufferLength());
    return handle;
}

void TBassRecordStreamData::FreeClientStream(std::uint32_t iHandle)
{
    fDevice->FreeClientStream(iHandle);
}
