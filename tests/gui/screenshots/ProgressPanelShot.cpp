// The main window's progress strip for the screenshot program, over the real engine: a
// playlist of tone files (made for the shot) on a manual-clock output, its first player
// four seconds into the first item, the strip above an idle one. The shot owns its
// instance, with a core GUI module in the mode of the program's skin manager.

#include "../GuiFixture.h"
#include "ShotSkinMode.h"
#include "../MainFormSupport.h"

#include "gui/playout/ProgressPanel.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "playout/PlayerControlIntf.h"
#include "playout/PlayoutIntf.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace {

class TProgressPanelShot : public QWidget {
public:
    explicit TProgressPanelShot(const Ref<ISkinManager>& iProgramSkin)
        : fProgramSkin(iProgramSkin)
        , fInstance(std::make_unique<mainformtest::TMainFormInstance>(1))
    {
        setWindowTitle(QStringLiteral("Progress panel"));
        fInstance->fModule->GetSkinManager()->SetMode(fProgramSkin->GetMode());
        fInstance->WriteDefaultPlaylist(0, 3, 12);
        fEngine = fInstance->MakeEngine();
        const Ref<IPlaybackControl> control = fEngine->GetPlaybackControl(0);
        control->ContentLoadDefault();
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Playing"), this));
        fPlaying = new TProgressPanel(this, fInstance->Self(), fEngine);
        layout->addWidget(fPlaying);
        layout->addWidget(new QLabel(QStringLiteral("Idle"), this));
        fIdle = new TProgressPanel(this, fInstance->Self(), nullptr);
        layout->addWidget(fIdle);
        control->GetPlayer(0)->OpenSync(control->GetItem(0), control->GetMetadata(0), {});
        control->GetPlayer(0)->Start();
        fInstance->fDevice->PlaySeconds(4);
        // The strip shows what its next tick finds, once the engine lists the player.
        ServeEventsUntil([&] { return !fEngine->GetActivePlayers().empty(); });
        fPlaying->Tick();
        resize(700, 120);
    }
    ~TProgressPanelShot() override
    {
        delete fPlaying;
        delete fIdle;
        fEngine = nullptr;
        fInstance.reset();
    }

protected:
    void changeEvent(QEvent* iEvent) override
    {
        QWidget::changeEvent(iEvent);
        FollowProgramSkinMode(iEvent,
            fInstance ? fInstance->fModule->GetSkinManager().get() : nullptr, fProgramSkin.get());
    }

private:
    Ref<ISkinManager> fProgramSkin;
    std::unique_ptr<mainformtest::TMainFormInstance> fInstance;
    Ref<IPlayoutEngine> fEngine;
    TProgressPanel* fPlaying = nullptr;
    TProgressPanel* fIdle = nullptr;
};

} // namespace

QWidget* MakeProgressPanelShot(const Ref<IInstanceData>& iInstance)
{
    return new TProgressPanelShot(GetSkinManager(iInstance));
}
