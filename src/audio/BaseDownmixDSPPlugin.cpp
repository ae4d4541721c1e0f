/*
 * Keeps a matrix of input masks, one per output channel, and hands it to the layer's mix effect on
 * the attached channel. The matrix reaches the effect when InstallDSP creates it, and again from
 * IncUpdateState when cdDSPParameter is set while an effect is installed. fFX ties these steps
 * together: zero means that there is no effect to update or remove.
 */
#include "audio/BaseDownmixDSPPlugin.h"

#include "audio/AudioLibRoutines.h"

#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/SystemLogIntf.h"

#include <exception>

const TClassInfo& TBaseDownmixDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseDownmixDSPPlugin, TBaseBassDSPPlugin>(
        "TBaseDownmixDSPPlugin", Attributes(ClassCategoryAttribute("Downmix")));
    return sInfo;
}

TBaseDownmixDSPPlugin::TBaseDownmixDSPPlugin(const Ref<IInstanceData>& iInstance)
    : TBaseBassDSPPlugin(iInstance)
{
    // Channels count from 1 and array slots from 0: channel 3 sits in slot 2 with the mask 1 << 2
    // = 4, so it feeds only itself.
    for (int k = 1; k <= kChannels; ++k)
        fMatrix[static_cast<std::size_t>(k - 1)] = ChannelFlag(k);
}

void TBaseDownmixDSPPlugin::IncUpdateState()
{
    TBaseBassDSPPlugin::IncUpdateState();
    if ((fChanged & cdDSPParameter) && fFX != 0)
        ApplyMatrix();
}

TBaseDownmixDSPPlugin::~TBaseDownmixDSPPlugin()
{
    // Must happen in this destructor: a virtual call made from a base destructor no longer reaches
    // this class's RemoveDSP.
    TurnOff();
}

void TBaseDownmixDSPPlugin::InstallDSP()
{
    fFX = audiolib::AddFX(fAttachedChannel, audiolib::fx::Mix, fAttachedPriority);
    BassCheck(QStringLiteral("BASS_ChannelSetFX"), fFX != 0);
    ApplyMatrix();
}

void TBaseDownmixDSPPlugin::RemoveDSP()
{
    if (fFX != 0)
        audiolib::RemoveFX(fAttachedChannel, fFX);
    fFX = 0;
}

void TBaseDownmixDSPPlugin::ApplyMatrix()
{
    // Exceptions stop here, so a refused matrix neither makes InstallDSP fail nor interrupts an
    // update.
    try {
        const audiolib::TMixFXParams params { fMatrix.data() };
        BassCheck(QStringLiteral("BASS_FXSetParameters"), audiolib::SetFXParameters(fFX, &params));
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        const QString message = own ? own->Message() : QString::fromUtf8(e.what());
        if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
            log->Log(lcError, QStringLiteral("%1 (%2)").arg(message, GetDescription()), {}, false);
    }
}
