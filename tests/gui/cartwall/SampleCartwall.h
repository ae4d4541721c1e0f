#pragma once

// A real cartwall control on its own playout instance, for the screenshot program and the
// benchmarks: a manual-clock output "TEST:1" that every cart plays on, the core GUI module
// (in the mode given), the cartwall skin as the window loads it, a grid of the size given,
// tone files made with ffmpeg, and carts added to the active page.

#include "playout/CartwallTestSupport.h"
#include "playout/PlaybackControlTestSupport.h"
#include "playout/ToneAnalysis.h"

#include "gui/cartwall/CartwallSkin.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "playout/AudioCartwallItem.h"
#include "playout/CartPlayerControl.h"
#include "playout/CartwallControl.h"

#include "playlist/FilePlaylistItem.h"

namespace cartwallsample {

class TSampleInstance : public playbacktest::TPlaybackTestInstance {
public:
    QString GetRootFolder() override { return fDir.Path() + QLatin1Char('/'); }
};

class TSampleCartwall {
public:
    TSampleCartwall(int iColumns, int iRows, TSkinMode iMode)
    {
        fInstance.CreateServices();
        fDevice = playbacktest::AddManualOutput(fInstance);
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fModule->GetSkinManager()->SetMode(iMode);
        fSkin.LoadSkin(fModule->GetSkinManager()->GetSectionValues(QStringLiteral("Cartwall")));
        const QString section = QStringLiteral("Cartwall");
        fInstance.fConfig->WriteString(QStringLiteral("Quorvane"), section,
            QStringLiteral("PlayerCountX"), QString::number(iColumns));
        fInstance.fConfig->WriteString(QStringLiteral("Quorvane"), section,
            QStringLiteral("PlayerCountY"), QString::number(iRows));
        for (int n = 1; n <= iColumns * iRows; ++n) {
            const QString prefix = QStringLiteral("Cartwall_%1_").arg(n);
            for (const char* node : { "OnAir", "PFL", "VT" })
                fInstance.fPlaybackRouting->AddNode(prefix + QLatin1String(node), QString(),
                    QString(), prefix + QLatin1String(node), 1, ncOther, {});
            fInstance.fPlaybackRouting->SetSingleAssignment(prefix + "OnAir", "TEST:1");
        }
        fCartwall = Ref<TCartwallControl>(NewObject<TCartwallControl>(Instance()));
        fPage = fCartwall->GetActivePage();
        fTone = fInstance.fDir.File(QStringLiteral("tone.wav"));
        tonetest::MakeToneFile(fTone, 440, 40, playertest::kRate);
    }
    ~TSampleCartwall()
    {
        fPage = nullptr;
        fCartwall = nullptr;
        fModule->Finalize();
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
    }
    TSampleCartwall(const TSampleCartwall&) = delete;
    TSampleCartwall& operator=(const TSampleCartwall&) = delete;

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<ISkinManager> SkinManager() { return fModule->GetSkinManager(); }
    // A cart of the tone (or of iPath) on the cells given.
    Ref<IAudioCartwallItem> AddCart(const QString& iTitle, int iLeft, int iTop, int iWidth = 1,
        const QString& iArtist = QString(), TColor iColor = clNone, const QString& iPath = {})
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetFilename(iPath.isEmpty() ? fTone : iPath);
        file->SetTitle(iTitle);
        file->SetArtist(iArtist);
        file->SetColor(iColor);
        Ref<IAudioCartwallItem> cart(static_cast<IAudioCartwallItem*>(NewObject<TAudioCartwallItem>(
            Instance(), Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get())))));
        cart->SetRect({ iLeft, iTop, iLeft + iWidth, iTop + 1 });
        fPage->GetItems()->Add(Ref<IInterface>(cart));
        fPage->Invalidate();
        return cart;
    }
    TCartPlayerControl* PlayerOf(const Ref<ICartwallItem>& iCart)
    {
        return dynamic_cast<TCartPlayerControl*>(fPage->GetPlayerControlOfItem(iCart).get());
    }
    // Every cart player has loaded (or failed); false after 20 s.
    bool WaitForLoads() { return cartwalltest::WaitForCartLoads(fPage); }

    TSampleInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fModule;
    TCartwallSkin fSkin;
    Ref<TCartwallControl> fCartwall;
    Ref<ICartwallPageControl> fPage;
    QString fTone;
};

} // namespace cartwallsample
