#include "remotes/LumetraLibrary.h"

#include "remotes/SharedLibrary.h"

namespace {

sharedlibrary::TBoundLibrary<TLumetraLibrary>& LumetraState()
{
    static sharedlibrary::TBoundLibrary<TLumetraLibrary> sState;
    return sState;
}

void BindLumetra(void* iLibrary, TLumetraLibrary& f)
{
    using sharedlibrary::Resolve;
    Resolve(iLibrary, "lumetra_library_version", f.LibraryVersion);
    Resolve(iLibrary, "lumetra_open", f.Open);
    Resolve(iLibrary, "lumetra_close", f.Close);
    Resolve(iLibrary, "lumetra_register_callback", f.RegisterCallback);
    Resolve(iLibrary, "lumetra_unregister_callback", f.UnregisterCallback);
    Resolve(iLibrary, "lumetra_request", f.Request);
    Resolve(iLibrary, "lumetra_ctrl_led", f.CtrlLed);
    Resolve(iLibrary, "lumetra_ctrl_led_blink", f.CtrlLedBlink);
    Resolve(iLibrary, "lumetra_remote_on", f.RemoteOn);
    Resolve(iLibrary, "lumetra_remote_cue", f.RemoteCue);
    Resolve(iLibrary, "lumetra_remote_cue_reset", f.RemoteCueReset);
    Resolve(iLibrary, "lumetra_remote_auto_cue_announcer", f.RemoteAutoCueAnnouncer);
    Resolve(iLibrary, "lumetra_remote_auto_cue_crm", f.RemoteAutoCueCRM);
    Resolve(iLibrary, "lumetra_remote_non_stop", f.RemoteNonStop);
    Resolve(iLibrary, "lumetra_remote_comm", f.RemoteComm);
    Resolve(iLibrary, "lumetra_remote_cough", f.RemoteCough);
    Resolve(iLibrary, "lumetra_remote_vt", f.RemoteVT);
    Resolve(iLibrary, "lumetra_track_state", f.TrackState);
    Resolve(iLibrary, "lumetra_get_last_error", f.GetLastError);
    Resolve(iLibrary, "lumetra_logging", f.Logging);
}

} // namespace

const TLumetraLibrary* TLumetraLibrary::Load()
{
    return LumetraState().Load(FileName, &BindLumetra);
}

void TLumetraLibrary::SetPath(const QString& iPath)
{
    LumetraState().SetPath(iPath);
}

QString TLumetraLibrary::Error()
{
    return LumetraState().Error();
}
