// The playout main window for the screenshot program, in the automatic layout over the
// real engine: two playlists of tone files (made for the shot) on a manual-clock output,
// the first playing in its first player four seconds in. The shot owns its instance, with
// a core GUI module, the browser family, voice tracking (the VT button) and a clock screen
// object in the mode of the program's skin manager, following its switches.

#include "MainFormShotBase.h"

#include "gui/editors/VTRecorderWindow.h"
#include "gui/playout/mainform/AutoMainForm.h"
#include "gui/playout/mainform/MainToolsForm.h"
#include "gui/browsers/BrowserClasses.h"
#include "gui/toolwindows/ToolWindowClasses.h"

#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

class TMainFormShot : public TMainFormShotBase<TAutoMainForm> {
public:
    // iToolsWindow: the picture is the Tools window alone, with its screen objects.
    TMainFormShot(const Ref<ISkinManager>& iProgramSkin, bool iToolsWindow)
        : TMainFormShotBase(iProgramSkin, 2)
    {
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
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        fForm = new TAutoMainForm(fInstance->Self(), fEngine, DefaultMainFormPanels());
        fForm->setWindowFlags(Qt::Widget);
        if (iToolsWindow) {
            // The form stays hidden; its Tools window is shown in the picture.
            fForm->hide();
            QWidget* toolsWindow = fForm->ToolsWindow();
            toolsWindow->setParent(this);
            toolsWindow->setWindowFlags(Qt::Widget);
            layout->addWidget(toolsWindow);
            resize(320, 260);
            return;
        }
        layout->addWidget(fForm);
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
    TVTRecorderWindow fVoiceTracking;
};

} // namespace

QWidget* MakeMainFormShot(const Ref<IInstanceData>& iInstance)
{
    return new TMainFormShot(GetSkinManager(iInstance), false);
}

QWidget* MakeMainToolsWindowShot(const Ref<IInstanceData>& iInstance)
{
    return new TMainFormShot(GetSkinManager(iInstance), true);
}
