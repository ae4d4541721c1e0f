// The designed-layout main window for the screenshot program, in the designer run mode: a
// clock, the playlist and its players placed by hand in layout.ini, with the
// layout designer beside it (shown in the picture to the right of the window).

#include "../MainFormSupport.h"
#include "ShotSkinMode.h"

#include "gui/playout/mainform/LayoutDesignerForm.h"
#include "gui/playout/mainform/LayoutMainForm.h"
#include "gui/toolwindows/ToolWindowClasses.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "core/ConfigurationIntf.h"

#include <QEvent>
#include <QHBoxLayout>

#include <memory>

namespace {

class TLayoutDesignerShot : public QWidget {
public:
    explicit TLayoutDesignerShot(const Ref<ISkinManager>& iProgramSkin)
        : fProgramSkin(iProgramSkin)
        , fInstance(std::make_unique<mainformtest::TMainFormInstance>(1))
    {
        setWindowTitle(QStringLiteral("Layout Designer"));
        fInstance->fModule->GetSkinManager()->SetMode(fProgramSkin->GetMode());
        fInstance->WriteDefaultPlaylist(0, 8, 12);
        const Ref<IConfiguration> config = fInstance->GetConfig();
        RegisterToolWindowClasses(*fInstance->GetFactory());
        config->WriteString(QStringLiteral("screenobjects"), QStringLiteral("ScreenObject0"),
            QStringLiteral("Type"), QStringLiteral("Time"));
        config->WriteString(QStringLiteral("screenobjects"), QStringLiteral("ScreenObject0"),
            QStringLiteral("Position"), QStringLiteral("BrowserTop"));
        const struct {
            const char* Name;
            int Left, Top, Width, Height;
        } places[] = {
            { "Toolbar", 0, 0, 900, 32 },
            { "Time0", 610, 40, 290, 330 },
            { "Playlist0", 0, 40, 600, 330 },
            { "Player0_0", 0, 380, 445, 200 },
            { "Player0_1", 455, 380, 445, 200 },
        };
        for (const auto& p : places) {
            const QString s = QString::fromLatin1(p.Name);
            const QString layout = QStringLiteral("layout");
            config->WriteInteger(layout, s, QStringLiteral("Left"), p.Left);
            config->WriteInteger(layout, s, QStringLiteral("Top"), p.Top);
            config->WriteInteger(layout, s, QStringLiteral("Width"), p.Width);
            config->WriteInteger(layout, s, QStringLiteral("Height"), p.Height);
        }
        fEngine = fInstance->MakeEngine();
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        fForm = new TLayoutMainForm(fInstance->Self(), fEngine, DefaultMainFormPanels(), true);
        fForm->setWindowFlags(Qt::Widget);
        layout->addWidget(fForm, 1);
        if (TLayoutDesignerForm* designer = fForm->Designer()) {
            // Playlist0: its handles red and its place in the fields.
            designer->Select(2);
            designer->setParent(this);
            designer->setWindowFlags(Qt::Widget);
            layout->addWidget(designer);
        }
        resize(1400, 620);
    }
    ~TLayoutDesignerShot() override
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

private:
    Ref<ISkinManager> fProgramSkin;
    std::unique_ptr<mainformtest::TMainFormInstance> fInstance;
    Ref<IPlayoutEngine> fEngine;
    TLayoutMainForm* fForm = nullptr;
};

} // namespace

QWidget* MakeLayoutDesignerShot(const Ref<IInstanceData>& iInstance)
{
    return new TLayoutDesignerShot(GetSkinManager(iInstance));
}
