#pragma once

// The instance of the voice-tracking tests: players on a manual-clock output "TEST:1",
// the voice-tracking module (whose routing nodes the recorder's players use), the file
// encoder and its settings in the factory, a real remote controller, the root folder in
// the test's folder, and on request the core GUI module that windows need.

#include "../../playout/PlaybackControlTestSupport.h"
#include "../GuiFixture.h"
#include "../PlayoutGuiSupport.h"

#include "gui/editors/VTModule.h"

#include "gui/framework/CoreGUIModule.h"

#include "app/RemoteController.h"
#include "audio/BassFileEncoder.h"
#include "audio/BassFileEncoderSettings.h"
#include "audio/intf/FileEncoderIntf.h"
#include "audio/ItemAudioServices.h"

#include "core/InstanceObject.h"
#include "core/FactoryIntf.h"

#include <gtest/gtest.h>

namespace vttest {

class TRootedInstance : public playbacktest::TPlaybackTestInstance {
public:
    QString GetRootFolder() override { return fDir.Path() + u'/'; }
};

class TVTFixture : public ::testing::Test {
protected:
    explicit TVTFixture(bool iWithGUI = false)
    {
        EnsureWidgetApplication();
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fDevice = playbacktest::AddManualOutput(fInstance);
        const Ref<IFactory> factory = fInstance.fFactory.Get();
        factory->RegisterClass(IFileEncoderSettings::IID,
            TInstanceObject::CreateAdapter(TBassFileEncoderSettings::ClassInfo()), 0);
        factory->RegisterClass(
            IFileEncoder::IID, TInstanceObject::CreateAdapter(TBassFileEncoder::ClassInfo()), 0);
        fInstance.fRemoteController = Ref<IRemoteController>(
            static_cast<IRemoteController*>(NewObject<TRemoteController>(Instance())));
        if (iWithGUI) {
            fGUI = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
            fInstance.fModules->Add(Ref<IModule>(fGUI.get()));
            fGUI->Initialize();
        }
        fModule = Ref<TVTModule>(NewObject<TVTModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->InitializeClasses();
        fModule->Initialize();
    }
    ~TVTFixture() override
    {
        fModule->Finalize();
        if (fGUI)
            fGUI->Finalize();
        fInstance.fRemoteController = nullptr;
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    // A file item of a tone file of iSeconds.
    Ref<IPlaylistItem> Tone(double iSeconds, double iCueIn = 0)
    {
        Ref<IPlaylistItem> item = playoutguitest::NewToneItem(
            Instance(), fInstance.fDir, QStringLiteral("Tone %1").arg(iSeconds), iSeconds);
        if (iCueIn > 0)
            item->SetCuePosition(ptCueIn, iCueIn);
        return item;
    }

    TRootedInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fGUI;
    Ref<TVTModule> fModule;
};

} // namespace vttest
