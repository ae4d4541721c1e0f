#include "remotes/HalveroLibrary.h"

#include "remotes/SharedLibrary.h"

namespace {

sharedlibrary::TBoundLibrary<THalveroLibrary>& HalveroState()
{
    static sharedlibrary::TBoundLibrary<THalveroLibrary> sState;
    return sState;
}

void BindHalvero(void* iLibrary, THalveroLibrary& f)
{
    using sharedlibrary::Resolve;
    Resolve(iLibrary, "halveroOpen", f.Open);
    Resolve(iLibrary, "halveroClose", f.Close);
    Resolve(iLibrary, "halveroSetLed", f.SetLed);
    Resolve(iLibrary, "halveroSetLedBlink", f.SetLedBlink);
    Resolve(iLibrary, "halveroGetControlSignal", f.GetControlSignal);
    Resolve(iLibrary, "halveroGetRawControlData", f.GetRawControlData);
    Resolve(iLibrary, "halveroGetLibraryVersion", f.GetLibraryVersion);
    Resolve(iLibrary, "halveroGetFirmwareVersion", f.GetFirmwareVersion);
    Resolve(iLibrary, "halveroSetControlSignalChangeCB", f.SetControlSignalChangeCB);
    Resolve(iLibrary, "halveroClearControlSignalChangeCB", f.ClearControlSignalChangeCB);
    Resolve(iLibrary, "halveroSetEncoderChangeCB", f.SetEncoderChangeCB);
    Resolve(iLibrary, "halveroClearEncoderChangeCB", f.ClearEncoderChangeCB);
    Resolve(iLibrary, "halveroSetReadMode", f.SetReadMode);
    Resolve(iLibrary, "halveroGetLastError", f.GetLastError);
    Resolve(iLibrary, "halveroEnableLogging", f.EnableLogging);
}

} // namespace

const THalveroLibrary* THalveroLibrary::Load()
{
    return HalveroState().Load(FileName, &BindHalvero);
}

void THalveroLibrary::SetPath(const QString& iPath)
{
    HalveroState().SetPath(iPath);
}

QString THalveroLibrary::Error()
{
    return HalveroState().Error();
}
