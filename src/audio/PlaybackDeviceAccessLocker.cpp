/*
 * Ties one acquire of a playback device to the life of an object, with the release in the
 * destructor.
 */
#include "audio/PlaybackDeviceAccessLocker.h"

TPlaybackDeviceAccessLocker::TPlaybackDeviceAccessLocker(const Ref<IPlaybackDeviceAccess>& iDevice)
    : fDevice(iDevice)
{
    fDevice->AcquirePlaybackDevice();
    // Set after the acquire has returned, because the destructor releases on this flag.
    fSuccess = true;
}

TPlaybackDeviceAccessLocker::~TPlaybackDeviceAccessLocker()
{
    if (!fSuccess)
        return;
    try {
        fDevice->ReleasePlaybackDevice();
    } catch (...) {
        // Releasing frees library objects only; nothing a caller could act on.
    }
}

HRESULT TPlaybackDeviceAccessLocker::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IDeviceLocker>(this, iIID, oObject);
}
