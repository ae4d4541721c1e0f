/*
 * Keeps the downmix matrix as one bit mask per output channel and converts it to and from the
 * boolean matrix callers use. The same masks are what the configuration stores, so saving and
 * loading need no conversion beyond the sign of the integer.
 */
#include "audio/CustomDownmixDSPPlugin.h"

#include "core/ConfigIntf.h"
#include "core/UpdateScope.h"

namespace {
QString ChannelKey(int iChannel)
{
    return QStringLiteral("Channel%1").arg(iChannel);
}
} // namespace

const TClassInfo& TCustomDownmixDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCustomDownmixDSPPlugin, TBaseDownmixDSPPlugin>("TCustomDownmixDSPPlugin",
            Attributes(ClassIDAttribute("CustomDownmix"),
                ClassDescriptionAttribute("Custom downmix/remap")));
    return sInfo;
}

HRESULT TCustomDownmixDSPPlugin::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ICustomDownmixDSPPlugin>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TFileStreamDSPPlugin::QueryInterface(iIID, oObject);
}

// Channels count from 1 and array indexes from 0, hence the k - 1 and n - 1. Row k is an output,
// column n an input that feeds it.
TDownmixMatrix TCustomDownmixDSPPlugin::GetMatrix()
{
    TReadScope read(this);
    TDownmixMatrix matrix {};
    for (int k = 1; k <= kChannels; ++k)
        for (int n = 1; n <= kChannels; ++n)
            matrix[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(n - 1)]
                = (fMatrix[static_cast<std::size_t>(k - 1)] & ChannelFlag(n)) != 0;
    return matrix;
}

void TCustomDownmixDSPPlugin::SetMatrix(const TDownmixMatrix& iValue)
{
    TUpdateScope update(this);
    for (int k = 1; k <= kChannels; ++k) {
        // Built from zero, so inputs no longer set disappear. Output 1 fed by inputs 1 and 2 gets
        // ChannelFlag(1) | ChannelFlag(2).
        std::uint32_t mask = 0;
        for (int n = 1; n <= kChannels; ++n)
            if (iValue[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(n - 1)])
                mask |= ChannelFlag(n);
        fMatrix[static_cast<std::size_t>(k - 1)] = mask;
    }
    // Set without comparing old and new masks, so an equal matrix counts as a change too.
    fChanged |= cdDSPParameter;
    update.End();
}

Ref<IConfigValues> TCustomDownmixDSPPlugin::DoGetConfig()
{
    Ref<IConfigValues> config = TFileStreamDSPPlugin::DoGetConfig();
    for (int k = 1; k <= kChannels; ++k)
        config->WriteInteger(
            ChannelKey(k), static_cast<std::int32_t>(fMatrix[static_cast<std::size_t>(k - 1)]));
    return config;
}

void TCustomDownmixDSPPlugin::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TFileStreamDSPPlugin::DoSetConfig(iConfig);
    for (int k = 1; k <= kChannels; ++k) {
        std::uint32_t& mask = fMatrix[static_cast<std::size_t>(k - 1)];
        // The present mask is the default, so a missing key leaves that channel as it is.
        mask = static_cast<std::uint32_t>(
            iConfig->ReadInteger(ChannelKey(k), static_cast<std::int32_t>(mask)));
    }
}
