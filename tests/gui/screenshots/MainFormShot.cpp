// The playout main window for the screenshot program, in the automatic layout over the
// real engine: two playlists of tone files (made for the shot) on a manual-clock output,
// the first playing in its first player four seconds in. The shot owns its instance, with
// a core GUI module, the browser family, voice tracking (the VT button) and a clock screen
// object in the mode of the program's skin manager, following its switches. A variant
// docks a cartwall of two rows of carts under the playlists, at the station's 1280 x 1005;
// another gives that cartwall a window of its own, pictured alone at the size of its pages.

#include "MainFormShotBase.h"

#include "../GuiFixture.h"

#include "gui/editors/VTRecorderWindow.h"
#include "gui/playout/mainform/AutoMainForm.h"
#include "gui/playout/mainform/MainFormScreenObjects.h"
#include "gui/playout/mainform/MainToolsForm.h"
#include "gui/browsers/BrowserClasses.h"
#include "gui/cartwall/CartwallClasses.h"
#include "gui/framework/CartwallWindowIntf.h"
#include "gui/toolwindows/ToolWindowClasses.h"

#include "playout/AudioCartwallItem.h"
#include "playout/CartwallIntf.h"
#include "playout/PlayoutIntf.h"
#include "playlist/FilePlaylistItem.h"
#include "support/PlayoutModuleStandIn.h"
#include "core/FactoryIntf.h"

#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

enum class TMainShotKind { Window, ToolsWindow, DockedCartwall, CartwallWindow };

// The carts of the docked cartwall's first page: four columns of two rows.
constexpr int kCartColumns = 4;
constexpr int kCartRows = 2;

class TMainFormShot : public TMainFormShotBase<TAutoMainForm> {
public:
    // ToolsWindow: the picture is the Tools window alone, with its screen objects.
    TMainFormShot(const Ref<ISkinManager>& iProgramSkin, TMainShotKind iKind)
        : TMainFormShotBase(iProgramSkin, 2)
    {
        const bool iToolsWindow = iKind == TMainShotKind::ToolsWindow;
        const bool cartwall
            = iKind == TMainShotKind::DockedCartwall || iKind == TMainShotKind::CartwallWindow;
        if (cartwall)
            EnableCartwall();
        if (iKind == TMainShotKind::CartwallWindow)
            fInstance->fConfig->WriteOnOff(QStringLiteral("gui"), QStringLiteral("Cartwall"),
                QStringLiteral("OwnWindow"), true);
        setWindowTitle(QStringLiteral("Quorvane"));
        fInstance->WriteDefaultPlaylist(0, 12, 12);
        fInstance->WriteDefaultPlaylist(1, 6, 12);
        // The browser family, as the program installs it: the default preset's recycle bin.
        RegisterBrowserClasses(*fInstance->GetFactory());
        // A clock above the browser.
        RegisterToolWindowClasses(*fInstance->GetFactory());
        const QString section = QStringLiteral("ScreenObject0");
        fInstance->fConfig->WriteString(QStringLiteral("screenobjects"), section,
            QStringLiteral("Type"), QStringLiteral("Time"));
        fInstance->fConfig->WriteString(QStringLiteral("screenobjects"), section,
            QStringLiteral("Position"), QStringLiteral("BrowserTop"));
        // The Tools window: a clock at its top, an LED clock in the middle, the on-air lamp
        // at its bottom.
        const char* tools[][2] = { { "Time", "ToolsWindowTop" }, { "LEDClock", "ToolsWindowFill" },
            { "OnAirStatus", "ToolsWindowBottom" } };
        for (int i = 0; i < 3; ++i) {
            const QString s = QStringLiteral("ScreenObject%1").arg(i + 1);
            fInstance->fConfig->WriteString(QStringLiteral("screenobjects"), s,
                QStringLiteral("Type"), QString::fromLatin1(tools[i][0]));
            fInstance->fConfig->WriteString(QStringLiteral("screenobjects"), s,
                QStringLiteral("Position"), QString::fromLatin1(tools[i][1]));
        }
        SetVoiceTrackRecorder(&fVoiceTracking);
        fEngine = fInstance->MakeEngine();
        // The cartwall window finds the engine through the playout module, as in the program.
        if (cartwall)
            fInstance->fModules->Add(Ref<IModule>(
                NewObject<TPlayoutModuleStandIn>(fInstance->Self(), Ref<IPlayoutEngine>(fEngine))));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        fForm = new TAutoMainForm(fInstance->Self(), fEngine, DefaultMainFormPanels());
        fForm->setWindowFlags(Qt::Widget);
        if (iToolsWindow) {
            // The form stays hidden; its Tools window is shown in the picture.
            fForm->hide();
            QWidget* toolsWindow = fForm->ScreenObjects().ToolsWindow();
            toolsWindow->setParent(this);
            toolsWindow->setWindowFlags(Qt::Widget);
            layout->addWidget(toolsWindow);
            resize(320, 260);
            return;
        }
        if (iKind == TMainShotKind::CartwallWindow) {
            // The form stays hidden; the cartwall's own window, as the form made it, is the
            // picture, at the size its two rows need.
            fForm->hide();
            QWidget* window = fForm->CartwallWindow();
            if (ICartwallWindow* pages = AsCartwallWindow(window))
                pages->FitToPages();
            const int height = window->height();
            window->setParent(this);
            window->setWindowFlags(Qt::Widget);
            layout->addWidget(window);
            FillCartwall();
            resize(760, height);
            return;
        }
        layout->addWidget(fForm);
        if (iKind == TMainShotKind::DockedCartwall) {
            FillCartwall();
            resize(1280, 1005);
            return;
        }
        resize(1400, 860);
    }

    ~TMainFormShot() override { SetVoiceTrackRecorder(nullptr); }

protected:
    void showEvent(QShowEvent* iEvent) override
    {
        QWidget::showEvent(iEvent);
        // Once the form's first show has loaded the default playlists.
        QTimer::singleShot(0, this, [this] {
            const Ref<IPlaybackControl> control = fEngine->GetPlaybackControl(0);
            if (control->GetCount() == 0 || control->GetPlayer(0)->GetItem())
                return;
            control->GetPlayer(0)->OpenSync(control->GetItem(0), control->GetMetadata(0), {});
            control->GetPlayer(0)->Start();
            fInstance->fDevice->PlaySeconds(4);
        });
    }

private:
    // The cartwall on, with its grid and every cart's output on the manual-clock device,
    // and the cartwall family registered as the program registers it.
    void EnableCartwall()
    {
        const QString section = QStringLiteral("Cartwall");
        fInstance->fConfig->WriteOnOff(
            QStringLiteral("Quorvane"), section, QStringLiteral("Enabled"), true);
        fInstance->fConfig->WriteString(QStringLiteral("Quorvane"), section,
            QStringLiteral("PlayerCountX"), QString::number(kCartColumns));
        fInstance->fConfig->WriteString(QStringLiteral("Quorvane"), section,
            QStringLiteral("PlayerCountY"), QString::number(kCartRows));
        for (int n = 1; n <= kCartColumns * kCartRows; ++n) {
            const QString prefix = QStringLiteral("Cartwall_%1_").arg(n);
            for (const char* node : { "OnAir", "PFL", "VT" })
                fInstance->fPlaybackRouting->AddNode(prefix + QLatin1String(node), QString(),
                    QString(), prefix + QLatin1String(node), 1, ncOther, {});
            fInstance->fPlaybackRouting->SetSingleAssignment(prefix + "OnAir", "TEST:1");
        }
        RegisterCartwallClasses(*fInstance->GetFactory());
    }
    // Jingles and beds on the first page, titles and artists as a station names them.
    void FillCartwall()
    {
        const Ref<ICartwallControl> cartwall = fEngine->GetCartwallControl();
        if (!cartwall)
            return;
        const Ref<ICartwallPageControl> page = cartwall->GetActivePage();
        const char* carts[][2] = { { "Station ID", "Jingle" }, { "News Intro", "Jingle" },
            { "Weather Bed", "Bed" }, { "Traffic Sting", "Jingle" }, { "Applause", "Effect" },
            { "Top of the Hour", "Jingle" }, { "Sports Desk", "Bed" }, { "Goodnight", "Outro" } };
        const QString tone = fInstance->fDir.File(QStringLiteral("tone12.wav"));
        for (int i = 0; i < kCartColumns * kCartRows; ++i) {
            Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(fInstance->Self()));
            file->SetFilename(tone);
            file->SetTitle(QString::fromLatin1(carts[i][0]));
            file->SetArtist(QString::fromLatin1(carts[i][1]));
            Ref<IAudioCartwallItem> cart(
                static_cast<IAudioCartwallItem*>(NewObject<TAudioCartwallItem>(fInstance->Self(),
                    Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get())))));
            const int left = i % kCartColumns;
            const int top = i / kCartColumns;
            cart->SetRect({ left, top, left + 1, top + 1 });
            page->GetItems()->Add(Ref<IInterface>(cart));
        }
        page->Invalidate();
        // The carts are opened before the picture is taken: their loading takes its own
        // time, and a picture of some still loading would differ from run to run.
        ServeEventsUntil(
            [&] {
                std::vector<TPlayerState> states;
                cartwall->GetActivePagePlayerStates(states);
                return !states.empty()
                    && std::none_of(states.begin(), states.end(), [](TPlayerState iState) {
                           return iState == psEmpty || iState == psLoading;
                       });
            },
            std::chrono::seconds(10));
    }

    TVTRecorderWindow fVoiceTracking;
};

} // namespace

QWidget* MakeMainFormShot(const Ref<IInstanceData>& iInstance)
{
    return new TMainFormShot(GetSkinManager(iInstance), TMainShotKind::Window);
}

QWidget* MakeMainFormDockedCartwallShot(const Ref<IInstanceData>& iInstance)
{
    return new TMainFormShot(GetSkinManager(iInstance), TMainShotKind::DockedCartwall);
}

QWidget* MakeMainToolsWindowShot(const Ref<IInstanceData>& iInstance)
{
    return new TMainFormShot(GetSkinManager(iInstance), TMainShotKind::ToolsWindow);
}

QWidget* MakeMainFormCartwallWindowShot(const Ref<IInstanceData>& iInstance)
{
    return new TMainFormShot(GetSkinManager(iInstance), TMainShotKind::CartwallWindow);
}
