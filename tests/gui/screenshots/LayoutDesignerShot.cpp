// The designed-layout main window for the screenshot program, in the designer run mode: a
// clock, the playlist, its players and the cartwall placed by hand in layout.ini, with the
// layout designer beside it (shown in the picture to the right of the window).

#include "MainFormShotBase.h"

#include "gui/cartwall/CartwallClasses.h"
#include "gui/playout/mainform/LayoutDesignerForm.h"
#include "gui/playout/mainform/LayoutMainForm.h"
#include "gui/toolwindows/ToolWindowClasses.h"

#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"

#include "support/PlayoutModuleStandIn.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QTimer>

#include <memory>

namespace {

class TLayoutDesignerShot : public TMainFormShotBase<TLayoutMainForm> {
public:
    // The order is configuration, classes, engine, module and then the form, so that everything
    // the main form may look up while it is being built is already in place. The instance is the
    // shot's own; only the skin comes from the caller.
    explicit TLayoutDesignerShot(const Ref<ISkinManager>& iProgramSkin)
        : TMainFormShotBase(iProgramSkin, 1)
    {
        setWindowTitle(QStringLiteral("Layout Designer"));
        fInstance->WriteDefaultPlaylist(0, 8, 12);
        const Ref<IConfiguration> config = fInstance->GetConfig();
        config->WriteOnOff(QStringLiteral("Quorvane"), QStringLiteral("Cartwall"),
            QStringLiteral("Enabled"), true);
        RegisterCartwallClasses(*fInstance->GetFactory());
        RegisterToolWindowClasses(*fInstance->GetFactory());
        // Sets up one screen object of type Time, which appears in the placement table below as
        // "Time0".
        config->WriteString(QStringLiteral("screenobjects"), QStringLiteral("ScreenObject0"),
            QStringLiteral("Type"), QStringLiteral("Time"));
        config->WriteString(QStringLiteral("screenobjects"), QStringLiteral("ScreenObject0"),
            QStringLiteral("Position"), QStringLiteral("BrowserTop"));
        // Positions and sizes in pixels, filling an area of 1260 by 580 without overlaps. The gaps
        // can be checked from the numbers: Playlist0 ends at 0 + 640 and Time0 starts at 650, and
        // Cartwall ends at 110 + 260 = 370 with the players starting at 380.
        const struct {
            const char* Name;
            int Left, Top, Width, Height;
        } places[] = {
            { "Toolbar", 0, 0, 1260, 32 },
            { "Time0", 650, 40, 610, 60 },
            { "Cartwall", 650, 110, 610, 260 },
            { "Playlist0", 0, 40, 640, 330 },
            { "Player0_0", 0, 380, 625, 200 },
            { "Player0_1", 635, 380, 625, 200 },
        };
        for (const auto& p : places) {
            const QString s = QString::fromLatin1(p.Name);
            const QString layout = QStringLiteral("layout");
            // Each window has its own section in the layout file, named as in the table, so a name
            // that no window bears would leave its numbers unused.
            config->WriteInteger(layout, s, QStringLiteral("Left"), p.Left);
            config->WriteInteger(layout, s, QStringLiteral("Top"), p.Top);
            config->WriteInteger(layout, s, QStringLiteral("Width"), p.Width);
            config->WriteInteger(layout, s, QStringLiteral("Height"), p.Height);
        }
        fEngine = fInstance->MakeEngine();
        // The cartwall window finds the engine through the playout module.
        fInstance->fModules->Add(
            Ref<IModule>(NewObject<TPlayoutModuleStandIn>(fInstance->Self(), fEngine)));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        fForm = new TLayoutMainForm(fInstance->Self(), fEngine, DefaultMainFormPanels(), true);
        // Plain widget flags turn the main form from a window of its own into a panel that the
        // layout can hold. The designer gets the same treatment below.
        fForm->setWindowFlags(Qt::Widget);
        // The stretch of 1 gives the form all the spare width, while the designer, added without
        // one, keeps to its own preferred width.
        layout->addWidget(fForm, 1);
        // Designer() can return null, and the shot then shows the form alone.
        if (TLayoutDesignerForm* designer = fForm->Designer()) {
            designer->setParent(this);
            designer->setWindowFlags(Qt::Widget);
            layout->addWidget(designer);
        }
        // Of the 1800 pixels the placed windows need 1260, which leaves 540 for the designer and
        // the space between.
        resize(1800, 620);
    }

protected:
    void showEvent(QShowEvent* iEvent) override
    {
        QWidget::showEvent(iEvent);
        // Once the windows are registered: Playlist0 selected, its handles red and its
        // place in the fields.
        QTimer::singleShot(0, this, [this] {
            // Matched by the start of the text, so an entry may carry more after the name. The
            // players do not match, as "Player0_0" does not begin with "Playlist0"; with no match
            // the selection stays as it is.
            if (TLayoutDesignerForm* designer = fForm->Designer())
                for (int i = 0; i < designer->Objects()->count(); ++i)
                    if (designer->Objects()->item(i)->text().startsWith(QLatin1String("Playlist0")))
                        designer->Select(i);
        });
    }
};

} // namespace

QWidget* MakeLayoutDesignerShot(const Ref<IInstanceData>& iInstance)
{
    return new TLayoutDesignerShot(GetSkinManager(iInstance));
}
