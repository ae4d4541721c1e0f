#pragma once

// The instance of the audio configuration tests: the GUI test instance with the audio
// module started on it, its settings read from the instance's configuration first (Config
// before Start), and the core GUI module beside it where a window needs the skin.

#include "../../GuiFixture.h"

#include "gui/framework/CoreGUIModule.h"

#include "audio/BassAudioModule.h"

#include "app/ModuleList.h"

#include "support/FactoryStub.h"

class TAudioConfigInstance : public TGuiInstance {
public:
    TAudioConfigInstance()
    {
        UseFactory(&fFactory);
        SetModules(Ref<IModuleList>(fModuleList.get()));
    }
    ~TAudioConfigInstance() override
    {
        if (fAudio)
            fAudio->Finalize();
        if (fGUI)
            fGUI->Finalize();
        fModuleList->Clear();
        SetModules({});
    }
    TInstanceConfigParts GetConfigParts() override { return fConfigParts; }

    void Config(const QString& iSection, const QString& iKey, const QString& iValue)
    {
        fConfig->WriteString(QStringLiteral("bass"), iSection, iKey, iValue);
    }
    QString Saved(const QString& iSection, const QString& iKey)
    {
        return fConfig->ReadString(
            QStringLiteral("bass"), iSection, iKey, QStringLiteral("<absent>"));
    }
    // The audio module, and with iWindows the core GUI module too.
    void Start(bool iWindows = false)
    {
        if (iWindows) {
            fGUI = Ref<ICoreGUIModule>(NewObject<TCoreGUIModule>(Self()));
            fModuleList->Add(Ref<IModule>(fGUI.get()));
            fGUI->Initialize();
        }
        fAudio = Ref<TBassAudioModule>(NewObject<TBassAudioModule>(Self()));
        fModuleList->Add(Ref<IModule>(fAudio.get()));
        fAudio->Initialize();
    }

    TInstanceConfigParts fConfigParts = NoInstanceConfigParts;
    TFactoryStub fFactory;
    Ref<TModuleList> fModuleList { new TModuleList };
    Ref<ICoreGUIModule> fGUI;
    Ref<TBassAudioModule> fAudio;
};
