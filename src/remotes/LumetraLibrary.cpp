/*
 * Fills a TLumetraLibrary with the addresses of the library's exports, looked up one by one by
 * their C names. Code that talks to the console then goes through these pointers, mostly by way of
 * Call, which turns a null pointer into -1.
 */
#include "remotes/LumetraLibrary.h"

#include "remotes/SharedLibrary.h"

void TLumetraLibrary::Bind(void* iLibrary, TLumetraLibrary& oFunctions)
{
    using sharedlibrary::Resolve;
    // Name and member must be changed together, as the member's declared signature is all that
    // tells the compiler how the export is called.
    Resolve(iLibrary, "lumetra_library_version", oFunctions.LibraryVersion);
    Resolve(iLibrary, "lumetra_open", oFunctions.Open);
    Resolve(iLibrary, "lumetra_close", oFunctions.Close);
    Resolve(iLibrary, "lumetra_register_callback", oFunctions.RegisterCallback);
    Resolve(iLibrary, "lumetra_unregister_callback", oFunctions.UnregisterCallback);
    Resolve(iLibrary, "lumetra_request", oFunctions.Request);
    Resolve(iLibrary, "lumetra_ctrl_led", oFunctions.CtrlLed);
    Resolve(iLibrary, "lumetra_ctrl_led_blink", oFunctions.CtrlLedBlink);
    Resolve(iLibrary, "lumetra_remote_on", oFunctions.RemoteOn);
    Resolve(iLibrary, "lumetra_remote_cue", oFunctions.RemoteCue);
    Resolve(iLibrary, "lumetra_remote_cue_reset", oFunctions.RemoteCueReset);
    Resolve(iLibrary, "lumetra_remote_auto_cue_announcer", oFunctions.RemoteAutoCueAnnouncer);
    Resolve(iLibrary, "lumetra_remote_auto_cue_crm", oFunctions.RemoteAutoCueCRM);
    Resolve(iLibrary, "lumetra_remote_non_stop", oFunctions.RemoteNonStop);
    Resolve(iLibrary, "lumetra_remote_comm", oFunctions.RemoteComm);
    Resolve(iLibrary, "lumetra_remote_cough", oFunctions.RemoteCough);
    Resolve(iLibrary, "lumetra_remote_vt", oFunctions.RemoteVT);
    Resolve(iLibrary, "lumetra_track_state", oFunctions.TrackState);
    // Call returns int, so it does not fit this text result, nor LibraryVersion, Open and Logging;
    // callers test those four for null themselves.
    Resolve(iLibrary, "lumetra_get_last_error", oFunctions.GetLastError);
    Resolve(iLibrary, "lumetra_logging", oFunctions.Logging);
}
