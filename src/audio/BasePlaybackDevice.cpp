/*
 * Hands out lock objects for a playback device and substitutes an empty one when the real one
 * cannot be made. GetLocker calls the virtual CreateLocker, which descendants override to do their
 * own opening. An error derived from std::exception becomes a logged warning, so the caller still
 * receives an object to hold.
 */
#include "audio/BasePlaybackDevice.h"

#include "audio/AudioSystemLog.h"

#include "core/InterfacedObject.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

namespace {

// A lock object that holds nothing.
class TEmptyLocker : public TInterfacedObject, public IDeviceLocker {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IDeviceLocker>(this, iIID, oObject);
    }
};

} // namespace

const TClassInfo& TBasePlaybackDevice::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBasePlaybackDevice, TBaseAudioDevice>(
        "TBasePlaybackDevice", Attributes());
    return sInfo;
}

HRESULT TBasePlaybackDevice::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaybackDevice>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAudioDevice::QueryInterface(iIID, oObject);
}

Ref<IInterface> TBasePlaybackDevice::CreateLocker()
{
    return Ref<IInterface>(new TEmptyLocker);
}

Ref<IInterface> TBasePlaybackDevice::GetLocker()
{
    // The scope also covers the catch block, so fDisplayName is read under the lock when the
    // warning is built.
    TReadScope read(this);
    try {
        return CreateLocker();
    } catch (const std::exception& e) {
        LogAudioMessage(fInstance.get(), lcWarning,
            _("Error opening audio device %1: %2").arg(fDisplayName, AudioExceptionText(e)));
    }
    // Reached only after a logged failure, since a successful CreateLocker returns from inside the
    // try block.
    return Ref<IInterface>(new TEmptyLocker);
}
