/*
 * Runs one library effect on the attached channel and feeds it a packed parameter block.
 * InstallDSP creates the effect and then calls ApplyParameters, which converts the values through
 * CellOf and sends the whole block at once. The handle fDSP links the methods: 0 means no effect
 * is installed, and ApplyParameters then does nothing.
 */
#include "audio/BaseBassFXDSPPlugin.h"

#include "audio/AudioLibRoutines.h"

#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/SystemLogIntf.h"
#include "core/TextRoutines.h"

#include <QLocale>
#include <QStringList>

#include <bit>
#include <cstring>
#include <exception>
#include <vector>

const TClassInfo& TBaseBassFXDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseBassFXDSPPlugin, TBaseParameterizedDSPPlugin>(
            "TBaseBassFXDSPPlugin", Attributes());
    return sInfo;
}

HRESULT TBaseBassFXDSPPlugin::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassFXDSPPlugin>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseParameterizedDSPPlugin::QueryInterface(iIID, oObject);
}

// Numbers keep their float bit pattern, so 1.0 becomes 0x3F800000, whereas a true ptBool becomes
// the plain integer 1.
std::uint32_t TBaseBassFXDSPPlugin::CellOf(TDSPParameterType iType, const QVariant& iValue)
{
    switch (iType) {
    case ptBool:
        return iValue.toBool() ? 1u : 0u;
    case ptDBAsLinear:
        return std::bit_cast<std::uint32_t>(DBToFactor(static_cast<float>(iValue.toDouble())));
    case ptLinear:
    case ptDB:
    case ptLUFS:
        break;
    }
    return std::bit_cast<std::uint32_t>(static_cast<float>(iValue.toDouble()));
}

TBaseBassFXDSPPlugin::~TBaseBassFXDSPPlugin()
{
    // Virtual calls from a base class destructor would no longer reach this class's RemoveDSP,
    // hence the call at this level.
    TurnOff();
}

void TBaseBassFXDSPPlugin::InstallDSP()
{
    fDSP = audiolib::AddFX(fAttachedChannel, fFXType, fAttachedPriority);
    BassCheck(QStringLiteral("BASS_ChannelSetFX"), fDSP != 0);
    ApplyParameters();
}

void TBaseBassFXDSPPlugin::RemoveDSP()
{
    if (fDSP != 0)
        audiolib::RemoveFX(fAttachedChannel, fDSP);
    fDSP = 0;
}

void TBaseBassFXDSPPlugin::ApplyParameters()
{
    if (fDSP == 0)
        return;
    const std::int32_t count = static_cast<std::int32_t>(fParameters.size());
    std::vector<std::uint32_t> block;
    block.reserve(static_cast<std::size_t>(count) + 1);
    QStringList texts;
    const QLocale locale;
    // Runs one round past the last value so the selector can come at the end: with three values,
    // position 1 gives v0, -1, v1, v2 and position 3 gives v0, v1, v2, -1.
    for (std::int32_t i = 0;; ++i) {
        if (i == fChannelParamPos) {
            block.push_back(static_cast<std::uint32_t>(-1));
            texts.append(QStringLiteral("-1"));
        }
        if (i >= count)
            break;
        QVariant value = fParameters[static_cast<std::size_t>(i)];
        // Works on a copy, so fParameters keeps its value while cell and log text take the
        // adjusted one.
        AdjustParameterValue(i, value);
        const TDSPParameterType type = fParameterList[static_cast<std::size_t>(i)].ParamType;
        block.push_back(CellOf(type, value));
        if (type == ptBool)
            texts.append(value.toBool() ? QStringLiteral("-1") : QStringLiteral("0"));
        else
            texts.append(locale.toString(value.toDouble(), 'g', 15));
    }
    try {
        // Only a pointer is passed, no length: the cells must match in number and order what the
        // fFXType effect reads.
        BassCheck(
            QStringLiteral("BASS_FXSetParameters"), audiolib::SetFXParameters(fDSP, block.data()));
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        const QString message = own ? own->Message() : QString::fromUtf8(e.what());
        if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
            log->Log(lcError,
                QStringLiteral("%1 (%2). Parameters: %3")
                    .arg(message, GetDescription(), texts.join(QLatin1Char(' '))),
                {}, false);
    }
}
