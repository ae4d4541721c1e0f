#pragma once

// Voice tracking as the rest of the program sees it: the module that holds the
// voice-tracking settings and counts the open voice-track recorders (IVTModule), and the
// module whose presence lets a recorder take over the cartwall (IVTCartwallModule). Both
// are found through the instance's module list.
//
// Threads: any thread may call any operation; the module guards its fields with its lock.

#include "gui/widgets/ProgressBar.h"

#include "core/EnumRoutines.h"
#include "core/ModuleListIntf.h"

#include <QString>

#include <cstdint>

class IBassFileDSPPluginList;
class IFileEncoderSettings;

enum TVTOption : std::uint8_t {
    vtoShowTitle,
    vtoAdjustPlayerVolume,
    vtoAutoFadeOutPlayerA,
    vtoCartwall,
    vtoAutoStopCartwall,
    vtoSaveConfirmation,
    vtoCancelConfirmation,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TVTOption>();
using TVTOptions = TSet<TVTOption>;

class IVTModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{04830A23-A37C-49FC-A548-85CF7E9B95F2}");

    virtual TVTOptions GetOptions() = 0;
    virtual void SetOptions(TVTOptions iValue) = 0;
    // The folder of encoded voice tracks, the data folder already put in.
    virtual QString GetOutputFolder() = 0;
    virtual void SetOutputFolder(const QString& iValue) = 0;
    // The module's own object: callers change it in place.
    virtual Ref<IFileEncoderSettings> GetFileEncoderSettings() = 0;
    virtual TProgressBarOptions GetProgressBarOptions() = 0;
    virtual void SetProgressBarOptions(TProgressBarOptions iValue) = 0;
    // The effects applied to every recording; the module's own list.
    virtual Ref<IBassFileDSPPluginList> GetDefaultEffects() = 0;
    // A recorder opened: "VT_START" to the module's observers when it is the first.
    virtual void VTStarted() = 0;
    // A recorder closed: "VT_STOP" when it was the last.
    virtual void VTStopped() = 0;
    // Whether a recorder is open.
    virtual bool IsStarted() = 0;
};

class IVTCartwallModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{C45CD3AE-3038-4FCA-94AA-E27A7D6FE016}");
};
