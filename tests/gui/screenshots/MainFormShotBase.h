#pragma once

// The base of the main-window shots: the shot owns a playout instance of its own with a
// core GUI module, whose skin manager takes the program's mode when made and follows its
// switches while the shot is shown. The form the shot shows goes before the engine, and
// the engine before the instance.

#include "../MainFormSupport.h"
#include "ShotSkinMode.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "playout/PlayoutIntf.h"

#include <QEvent>
#include <QWidget>

#include <memory>

template <class TForm> class TMainFormShotBase : public QWidget {
public:
    TMainFormShotBase(const Ref<ISkinManager>& iProgramSkin, int iPlaylists)
        : fProgramSkin(iProgramSkin)
        , fInstance(std::make_unique<mainformtest::TMainFormInstance>(iPlaylists))
    {
        fInstance->fModule->GetSkinManager()->SetMode(fProgramSkin->GetMode());
    }
    ~TMainFormShotBase() override
    {
        delete fForm;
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

    Ref<ISkinManager> fProgramSkin;
    std::unique_ptr<mainformtest::TMainFormInstance> fInstance;
    Ref<IPlayoutEngine> fEngine;
    TForm* fForm = nullptr;
};
