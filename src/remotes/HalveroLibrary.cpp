/*
 * Fills the function table of the desk library by looking up each export by name; the remote then
 * calls through these pointers.
 */
#include "remotes/HalveroLibrary.h"

#include "remotes/SharedLibrary.h"

void THalveroLibrary::Bind(void* iLibrary, THalveroLibrary& oFunctions)
{
    using sharedlibrary::Resolve;
    // Each string must match the export's name exactly, and the member's type must match its
    // signature, which nothing checks at run time. A misspelt name leaves the pointer null, and
    // THalveroLibrary::Call then skips the call without any error.
    Resolve(iLibrary, "halveroOpen", oFunctions.Open);
    Resolve(iLibrary, "halveroClose", oFunctions.Close);
    Resolve(iLibrary, "halveroSetLed", oFunctions.SetLed);
    Resolve(iLibrary, "halveroSetLedBlink", oFunctions.SetLedBlink);
    Resolve(iLibrary, "halveroGetControlSignal", oFunctions.GetControlSignal);
    Resolve(iLibrary, "halveroGetRawControlData", oFunctions.GetRawControlData);
    Resolve(iLibrary, "halveroGetLibraryVersion", oFunctions.GetLibraryVersion);
    Resolve(iLibrary, "halveroGetFirmwareVersion", oFunctions.GetFirmwareVersion);
    Resolve(iLibrary, "halveroSetControlSignalChangeCB", oFunctions.SetControlSignalChangeCB);
    Resolve(iLibrary, "halveroClearControlSignalChangeCB", oFunctions.ClearControlSignalChangeCB);
    Resolve(iLibrary, "halveroSetEncoderChangeCB", oFunctions.SetEncoderChangeCB);
    Resolve(iLibrary, "halveroClearEncoderChangeCB", oFunctions.ClearEncoderChangeCB);
    Resolve(iLibrary, "halveroSetReadMode", oFunctions.SetReadMode);
    Resolve(iLibrary, "halveroGetLastError", oFunctions.GetLastError);
    Resolve(iLibrary, "halveroEnableLogging", oFunctions.EnableLogging);
}
