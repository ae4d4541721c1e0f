#pragma once

// TVTModule: the feature module of voice tracking (class ID "VT"). It holds the
// voice-tracking settings (configuration category "VoiceTracking"), registers the routing
// nodes of the recorder's two players and its microphone, counts the open voice-track
// recorders and announces the first opening ("VT_START") and the last closing ("VT_STOP")
// to its observers. As the feature module of the editors it also registers their classes
// and installs what they offer the other families (gui/editors/EditorServices.h). It runs
// the commands meant for one of the two states: a command that
// begins with "NOVT " runs its rest only while no recorder is open, one with "ISVT " only
// while one is (the prefix exactly so, capitals and the blank). It offers the
// voice-tracking command vocabulary and the script events of voice tracking.
//
// Settings read at Initialize, in this order: the file format of encoded tracks
// ("Output", preferring 16-bit WAV by default), the effects of every recording (sections
// "DefaultEffect..."), the options ("Options", one on/off key each), the output folder
// ("Output" / "Folder", "$DATAFOLDER\VoiceTracks" by default), the recorder players'
// progress bars ("ProgressBar").
//
// Threads: created, initialized and finalized on the main thread. Its message queue is
// served by the shared worker, so the NOVT/ISVT filter runs off the GUI thread. The count
// and the settings are guarded by the module's lock; any thread may call the IVTModule
// operations.

#include "gui/editors/VTIntf.h"

#include "app/Module.h"

#include <memory>

class TEditorServices;
class TVTRecorderWindow;

class TVTModule : public TModule, public virtual IVTModule {
public:
    static const TClassInfo& ClassInfo();

    explicit TVTModule(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IStrings> GetCommandList() override;
    // Offers the page "Voice Tracking" (priority 80) and the editors' classes.
    void InitializeClasses() override;
    void Initialize() override;
    void Finalize() override;

    // IVTModule
    TVTOptions GetOptions() override;
    void SetOptions(TVTOptions iValue) override;
    QString GetOutputFolder() override;
    void SetOutputFolder(const QString& iValue) override;
    Ref<IFileEncoderSettings> GetFileEncoderSettings() override;
    TProgressBarOptions GetProgressBarOptions() override;
    void SetProgressBarOptions(TProgressBarOptions iValue) override;
    Ref<IBassFileDSPPluginList> GetDefaultEffects() override;
    void VTStarted() override;
    void VTStopped() override;
    bool IsStarted() override;

    static const TVTOptions kDefaultOptions;
    static const TProgressBarOptions kDefaultProgressBarOptions;

protected:
    ~TVTModule() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    void ReadSettings();
    void AddRoutingNodes();

    std::int32_t fVTCount = 0;
    TVTOptions fOptions = kDefaultOptions;
    QString fOutputFolder;
    Ref<IFileEncoderSettings> fFileEncoderSettings;
    TProgressBarOptions fProgressBarOptions = kDefaultProgressBarOptions;
    Ref<IBassFileDSPPluginList> fDefaultEffects;
    bool fObservingRemotes = false;
    // The recorder the playlist windows open while the module is loaded.
    std::unique_ptr<TVTRecorderWindow> fRecorderWindow;
    std::unique_ptr<TEditorServices> fEditors;
};
