#pragma once

// Sound-processing plugins and their chains. A plugin is a configuration object that
// installs one step of processing (an effect of the audio library layer) on a channel at
// a priority; a chain (a plugin list) owns its plugins, attaches plugin i at priority
// -3 × i and renders whole files through copies of itself.
//
// Parameterized plugins keep typed, named parameters whose values persist under their
// names and reach the installed effect at the end of every update that changed one.

#include "core/ConfigObjectIntf.h"
#include "core/EnumSet.h"
#include "core/Interface.h"
#include "app/ConfigObjectListIntf.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <vector>

class IFileData;
class ILevelInfo;
class IProgressIndicator;
class IProgressIndicatorAccess;

enum TBassDSPPluginCapability { pcHandleFile, pcHandleStream, pcNeedsPreprocessing };
using TBassDSPPluginCapabilities = TSet<TBassDSPPluginCapability>;

enum TDSPParameterType { ptLinear, ptDB, ptDBAsLinear, ptLUFS, ptBool };

// The definition of one parameter. Name is its configuration key; the bounds are for
// editors (the plugin does not clamp) and stay unset (invalid) for a ptBool parameter.
struct TDSPParameter {
    QString Name;
    QString Description;
    TDSPParameterType ParamType = ptLinear;
    QVariant MinValue;
    QVariant MaxValue;
    QVariant DefaultValue;
};
using TDSPParameterList = std::vector<TDSPParameter>;
// The current values, one per definition: doubles, or booleans for ptBool.
using TDSPParameterValues = std::vector<QVariant>;

// Change flag of a plugin: a parameter value (or a downmix matrix) changed.
inline constexpr std::uint32_t cdDSPParameter = 0x1000;

class IBassDSPPlugin : public virtual IConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{E409F953-CEB5-4B81-BFA9-D496CC837FFE}");

    virtual TBassDSPPluginCapabilities GetCapabilities() = 0;
    // Attaches the plugin to a channel (0 detaches it) at a priority; raises what the
    // installation raises.
    virtual void Attach(std::uint32_t iChannel, std::int32_t iPriority) = 0;
    virtual void Detach() = 0;
    // A new meter on the attached channel just before (priority + 1) or after (priority
    // - 1) the plugin; null when not attached.
    virtual Ref<ILevelInfo> GetLevelBefore() = 0;
    virtual Ref<ILevelInfo> GetLevelAfter() = 0;
};

// A plugin that may sit on a live channel; also the factory kind of such plugins.
class IBassStreamDSPPlugin : public virtual IBassDSPPlugin {
public:
    static constexpr TGUID IID = TGUID::FromString("{85769CF7-6BDB-428B-8F79-205B15063B40}");
};

// A plugin that can process a whole file; also the factory kind of such plugins.
class IBassFileDSPPlugin : public virtual IBassDSPPlugin {
public:
    static constexpr TGUID IID = TGUID::FromString("{F275524A-BFCF-4CA6-BA10-C0BB63251FDD}");

    // Analyses a decoding channel before the file is rendered; the caller rewinds it.
    virtual void Preprocess(
        std::uint32_t iChannel, const Ref<IProgressIndicator>& iProgressIndicator)
        = 0;
};

class IParameterizedDSPPlugin : public virtual IBassDSPPlugin {
public:
    static constexpr TGUID IID = TGUID::FromString("{B49E9349-28FB-4DF6-929C-A0C945289D4C}");

    virtual TDSPParameterList GetParameterList() = 0;
    // An index outside the list raises ERangeError.
    virtual QVariant GetParameter(std::int32_t iIndex) = 0;
    virtual void SetParameter(std::int32_t iIndex, const QVariant& iValue) = 0;
    virtual TDSPParameterValues GetAllParameters() = 0;
    // Takes one value per parameter of the plugin; extra values are ignored, a missing
    // one raises ERangeError after the earlier ones were taken.
    virtual void SetAllParameters(const TDSPParameterValues& iValue) = 0;
};

// A plugin built on one effect of the audio library layer.
class IBassFXDSPPlugin : public virtual IParameterizedDSPPlugin {
public:
    static constexpr TGUID IID = TGUID::FromString("{3C74F862-E753-4817-AF13-A01CDEAA0B5A}");
};

// [output channel - 1][input channel - 1]: input n is mixed into output k.
using TDownmixMatrix = std::array<std::array<bool, 30>, 30>;

class ICustomDownmixDSPPlugin : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{EA5EA376-D635-461E-BC68-5D4943EA3548}");

    virtual TDownmixMatrix GetMatrix() = 0;
    virtual void SetMatrix(const TDownmixMatrix& iValue) = 0;
};

class IBassDSPPluginList : public virtual IConfigObjectList {
public:
    static constexpr TGUID IID = TGUID::FromString("{0AB93EC7-C2CA-4BA4-B071-1A9BCC54C6D1}");

    virtual void Attach(std::uint32_t iChannel) = 0;
    virtual void Detach() = 0;
    // A new meter on the chain's channel at its entry (priority 1) or exit (-999); null
    // when the chain is not attached.
    virtual Ref<ILevelInfo> GetLevelBefore() = 0;
    virtual Ref<ILevelInfo> GetLevelAfter() = 0;
    virtual Ref<IBassDSPPlugin> GetItem(std::int32_t iIndex) = 0;
};

class IBassStreamDSPPluginList : public virtual IBassDSPPluginList {
public:
    static constexpr TGUID IID = TGUID::FromString("{BCF78319-AA11-4E6A-81F5-25C065A135DA}");

    // EIntfCastError for a plugin that is no stream plugin.
    virtual Ref<IBassStreamDSPPlugin> GetStreamItem(std::int32_t iIndex) = 0;
};

class IBassFileDSPPluginList : public virtual IBassDSPPluginList {
public:
    static constexpr TGUID IID = TGUID::FromString("{BB0F116B-81F9-4D93-80B0-AEE3114BE78E}");

    // EIntfCastError for a plugin that is no file plugin.
    virtual Ref<IBassFileDSPPlugin> GetFileItem(std::int32_t iIndex) = 0;
    // The file rendered through copies of the enabled plugins: a 32-bit float WAV with
    // the input's channels and rate, or iFile itself when no plugin is enabled.
    virtual Ref<IFileData> ProcessFile(
        const Ref<IFileData>& iFile, const Ref<IProgressIndicator>& iProgressIndicator)
        = 0;
};

// A device with a processing chain of its own (playback outputs, record inputs).
class IBassStreamDSPPluginProvider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6D2A9F41-B83C-4E57-A1D6-3F9C0E7B2A84}");

    virtual Ref<IBassDSPPluginList> GetDSPPlugins() = 0;
};
