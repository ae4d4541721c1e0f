#pragma once

// TSilenceDetectorDSPPlugin: the stream plugin "Silence Detector". Settings: "Threshold"
// (whole dBFS, -20), "Duration" (seconds, 10), "SilenceActions" and "RecoveryActions"
// (action lists, empty). While it is installed the module's detection watches the
// channel (TSilenceDetectorModule); "SILENCE_ALARM" in the plugin's queue starts the
// silence actions, "SILENCE_OK" the recovery actions (each run once, asynchronously).
//
// Every installation starts listening at the channel's position. A change of the
// threshold or the duration (or a loaded configuration) restarts a running plugin with
// the new values; an alarm active at that moment carries over, so its recovery actions
// still run when the signal returns. A detach or a deactivation during an alarm ends the
// detection without a message.
//
// Threads: the settings from any thread; the messages on the shared worker thread.

#include "audio/BaseBassDSPPlugin.h"
#include "audio/SilenceDetectorIntf.h"

#include <memory>

class ISilenceDetectorModule;

class TSilenceDetectorDSPPlugin : public TStreamDSPPlugin<TBaseBassDSPPlugin>,
                                  public virtual ISilenceDetectorDSPPlugin {
public:
    static const TClassInfo& ClassInfo();

    explicit TSilenceDetectorDSPPlugin(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetThreshold() override;
    void SetThreshold(std::int32_t iValue) override;
    double GetDuration() override;
    void SetDuration(double iValue) override;
    Ref<IActionList> GetSilenceActions() override;
    Ref<IActionList> GetRecoveryActions() override;

protected:
    ~TSilenceDetectorDSPPlugin() override;

    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void InstallDSP() override;
    void RemoveDSP() override;
    void IncUpdateState() override;

private:
    std::int32_t fThreshold = -20;
    double fDuration = 10;
    Ref<IActionList> fSilenceActions;
    Ref<IActionList> fRecoveryActions;
    // Kept in place for the detection while it runs.
    std::unique_ptr<TSilenceDetectorState> fState;
    Ref<ISilenceDetectorModule> fModule;
    // A restart is running; an alarm active at its removal carries over.
    bool fRestarting = false;
    bool fCarrySilence = false;
};
