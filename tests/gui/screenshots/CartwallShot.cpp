// The cartwall page for the screenshot program: a 6 x 4 page of a real cartwall control
// whose carts play on a manual-clock output: idle carts (some with colours of their own,
// one selected, some two cells wide, some with an artist line), three playing a second or
// two into their files and one whose file is missing, in error. The shot owns its own playout
// instance (with a core GUI module in the mode of the program's skin manager, following its
// switches) and frees it with the window.

#include "../GuiFixture.h"
#include "playout/PlaybackControlTestSupport.h"
#include "playout/ToneAnalysis.h"

#include "gui/cartwall/CartwallPageForm.h"
#include "gui/cartwall/CartwallSkin.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "playout/AudioCartwallItem.h"
#include "playout/CartPlayerControl.h"
#include "playout/CartwallControl.h"

#include "playlist/FilePlaylistItem.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {

class TShotInstance : public playbacktest::TPlaybackTestInstance {
public:
    QString GetRootFolder() override { return fDir.Path() + QLatin1Char('/'); }
};

struct TShotCart {
    const char* Title;
    const char* Artist;
    int Left;
    int Top;
    int Width;
    TColor Color;
};

class TCartwallShot : public QWidget {
public:
    explicit TCartwallShot(const Ref<ISkinManager>& iProgramSkin)
        : fProgramSkin(iProgramSkin)
    {
        setWindowTitle(QStringLiteral("Cartwall"));
        fInstance.CreateServices();
        const Ref<IInstanceData> instance(&fInstance);
        fDevice = playbacktest::AddManualOutput(fInstance);
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(instance));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fModule->GetSkinManager()->SetMode(fProgramSkin->GetMode());
        fSkin.LoadSkin(fModule->GetSkinManager()->GetSectionValues(QStringLiteral("Cartwall")));

        for (const char* key : { "PlayerCountX=6", "PlayerCountY=4" }) {
            const QString setting = QString::fromLatin1(key);
            fInstance.fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Cartwall"),
                setting.section(u'=', 0, 0), setting.section(u'=', 1));
        }
        // Node 0 too: a cart loads once before the page gives it its number.
        for (int n = 0; n <= 24; ++n) {
            const QString prefix = QStringLiteral("Cartwall_%1_").arg(n);
            for (const char* node : { "OnAir", "PFL", "VT" })
                fInstance.fPlaybackRouting->AddNode(prefix + QLatin1String(node), QString(),
                    QString(), prefix + QLatin1String(node), 1, ncOther, {});
            fInstance.fPlaybackRouting->SetSingleAssignment(prefix + "OnAir", "TEST:1");
        }
        fCartwall = Ref<TCartwallControl>(NewObject<TCartwallControl>(instance));
        fCartwall->SetPadding(3);
        fCartwall->SetOptions(fCartwall->GetOptions().Include(coShowArtist));
        fCartwall->SetEOFWarning(5);
        const Ref<ICartwallPageControl> page = fCartwall->GetActivePage();

        const QString tone = fInstance.fDir.File(QStringLiteral("tone.wav"));
        tonetest::MakeToneFile(tone, 440, 40, playertest::kRate);
        const QString missing = fInstance.fDir.File(QStringLiteral("missing.wav"));
        const TShotCart carts[] = {
            { "Station ID", "", 0, 0, 1, clNone },
            { "Morning Show Opener", "The Example Band", 1, 0, 2, clNone },
            { "Weather Bed", "", 3, 0, 1, 0x80C0A0 },
            { "Traffic", "", 4, 0, 1, clNone },
            { "Applause", "", 5, 0, 1, clNone },
            { "Sweeper", "", 0, 1, 1, clNone },
            { "News Intro", "Newsroom", 1, 1, 1, 0xB06030 },
            { "Drum Roll", "", 2, 1, 1, clNone },
            { "Laughter", "", 3, 1, 1, clNone },
            { "Sponsor Spot", "City Bakery", 4, 1, 2, clNone },
            { "Promo: Weekend", "", 0, 2, 1, clNone },
            { "Jingle Long", "", 1, 2, 1, clNone },
            { "Missing File", "", 2, 2, 1, clNone },
            { "Phone Ring", "", 3, 2, 1, clNone },
            { "Time Signal", "", 5, 2, 1, 0xC0A0E0 },
            { "Music Bed", "", 0, 3, 2, clNone },
            { "Horn", "", 3, 3, 1, clNone },
        };
        for (const TShotCart& c : carts) {
            Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(instance));
            file->SetFilename(
                QLatin1String(c.Title) == QLatin1String("Missing File") ? missing : tone);
            file->SetTitle(QString::fromLatin1(c.Title));
            file->SetArtist(QString::fromLatin1(c.Artist));
            file->SetColor(c.Color);
            Ref<IAudioCartwallItem> cart(
                static_cast<IAudioCartwallItem*>(NewObject<TAudioCartwallItem>(
                    instance, Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get())))));
            cart->SetRect({ c.Left, c.Top, c.Left + c.Width, c.Top + 1 });
            page->GetItems()->Add(Ref<IInterface>(cart));
            page->Invalidate();
        }
        // Every cart player loads (or fails) before the picture.
        testsupport::WaitFor(
            [&] {
                for (std::int32_t i = 0; i < page->GetItems()->GetCount(); ++i) {
                    auto* player
                        = dynamic_cast<TCartPlayerControl*>(page->GetPlayerControl(i).get());
                    if (player && (player->IsLoading() || player->GetState() == psLoading))
                        return false;
                }
                return true;
            },
            std::chrono::seconds(20));
        const auto cartNamed = [&](const char* iTitle) {
            for (std::int32_t i = 0; i < page->GetItems()->GetCount(); ++i)
                if (page->GetItems()->GetItem(i)->GetCaption() == QLatin1String(iTitle))
                    return i;
            return -1;
        };
        page->GetPlayerControl(cartNamed("Morning Show Opener"))->Click();
        page->GetPlayerControl(cartNamed("Music Bed"))->Click();
        fDevice->PlaySeconds(1.5);
        page->GetPlayerControl(cartNamed("Sponsor Spot"))->Click();
        fDevice->PlaySeconds(1);
        page->SelectItem(page->GetItems()->GetItem(cartNamed("Horn")));

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        fForm
            = new TCartwallPageForm(this, fSkin, page, Ref<ICartwallControl>(fCartwall), instance);
        layout->addWidget(fForm);
        resize(960, 520);
    }

    ~TCartwallShot() override
    {
        delete fForm;
        fCartwall = nullptr;
        fModule->Finalize();
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
    }

protected:
    void changeEvent(QEvent* iEvent) override
    {
        QWidget::changeEvent(iEvent);
        if (iEvent->type() == QEvent::PaletteChange && fModule
            && fModule->GetSkinManager()->GetMode() != fProgramSkin->GetMode())
            fModule->GetSkinManager()->SetMode(fProgramSkin->GetMode());
    }

private:
    Ref<ISkinManager> fProgramSkin;
    TShotInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fModule;
    TCartwallSkin fSkin;
    Ref<TCartwallControl> fCartwall;
    TCartwallPageForm* fForm = nullptr;
};

} // namespace

QWidget* MakeCartwallPageShot(const Ref<IInstanceData>& iInstance)
{
    return new TCartwallShot(GetSkinManager(iInstance));
}
