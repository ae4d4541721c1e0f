/*
 * Builds two windows with no parent: one holds two button toolbars with their buttons put in fixed
 * states, the other paints six progress bars at fixed positions. Each toolbar is described by an
 * enum and two template specialisations for it, one naming its values and one listing its layout.
 * The toolbar window creates its controllers in the constructor and gives them their skin in
 * DoLoadSkin. The progress bar window keeps no state of its own and works everything out again at
 * each paint.
 */
#include "ButtonShots.h"

#include "gui/widgets/ALButtonToolbarController.h"
#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/EnumImageList.h"
#include "gui/framework/SVGCache.h"
#include "gui/widgets/ProgressBar.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

enum TShotButton { sbAuto, sbPlay, sbPause, sbStop, sbElapsed, sbEject, sbMenu };
// The specialisations must be declared before the controller templates below are used with these
// enums, and outside the anonymous namespace, which does not enclose the primary template.
template <> const TEnumTypeInfo& EnumTypeInfo<TShotButton>()
{
    static const TEnumTypeInfo kInfo { "TShotButton", "sb",
        { "sbAuto", "sbPlay", "sbPause", "sbStop", "sbElapsed", "sbEject", "sbMenu" }, {}, {} };
    return kInfo;
}
template <> const QList<TToolbarItem>& ToolbarItems<TShotButton>()
{
    // Order matters here: entries before the first caption apply to the whole toolbar, later ones
    // to the button whose caption precedes them. Width 110, left margin 6 and no image thus belong
    // to Elapsed. The captions follow the order of the enum.
    static const QList<TToolbarItem> kItems { ToolbarImagePrefix("shot"), ToolbarImageSize(20),
        ToolbarDefaultWidth(60), EnumCaption("Auto"), EnumCaption("Play"), EnumCaption("Pause"),
        EnumCaption("Stop"), EnumCaption("Elapsed"), ToolbarButtonWidth(110),
        ToolbarButtonMarginLeft(6), ToolbarButtonNoImage(), EnumCaption("Eject"),
        ToolbarButtonAlign(baRight), EnumCaption("Menu"), ToolbarButtonAlign(baRight),
        ToolbarButtonMarginRight(4) };
    return kItems;
}

enum TRowButton { rbOne, rbTwo, rbThree };
template <> const TEnumTypeInfo& EnumTypeInfo<TRowButton>()
{
    static const TEnumTypeInfo kInfo { "TRowButton", "rb", { "rbOne", "rbTwo", "rbThree" }, {},
        {} };
    return kInfo;
}
template <> const QList<TToolbarItem>& ToolbarItems<TRowButton>()
{
    static const QList<TToolbarItem> kItems { ToolbarFullWidth(true), ToolbarFontSize(11),
        ToolbarLayout(blGlyphLeft), EnumCaption("Jingles"), EnumCaption("Adverts"),
        EnumCaption("Voice tracks") };
    return kItems;
}

namespace {

// The program's own icons for the shot's buttons.
QIcon ProgramIcon(const QString& iName)
{
    // A key is the toolbar's image prefix, a backslash and the value's name in lower case without
    // its enum prefix: sbPlay gives "shot\play". The row sets no image prefix, so rbOne gives
    // "\one". Elapsed shows no image and needs no entry.
    static const QHash<QString, QString> kIcons { { "shot\\auto", "controlbar\\auto" },
        { "shot\\play", "player\\start" }, { "shot\\pause", "player\\pause" },
        { "shot\\stop", "player\\stop" }, { "shot\\eject", "player\\close" },
        { "shot\\menu", "cartwall\\menu" }, { "\\one", "itemtype\\jingle" },
        { "\\two", "itemtype\\advertising" }, { "\\three", "itemtype\\voice" } };
    const auto it = kIcons.find(iName);
    return it == kIcons.end() ? QIcon() : TSVGCache::Program().GetIcon(*it);
}

class TToolbarForm : public TBaseInstanceForm {
public:
    explicit TToolbarForm(const Ref<IInstanceData>& iInstance)
        : TBaseInstanceForm(nullptr, iInstance)
    {
        setWindowTitle(QStringLiteral("Button toolbar"));
        // Set before the controllers are created and cleared after them, so that this mapping is
        // in force only while they are built.
        SetIconSource(ProgramIcon);
        resize(560, 130);
        auto* layout = new QVBoxLayout(this);
        auto* host = new QWidget(this);
        host->resize(560, 48);
        layout->addWidget(host);
        auto* row = new QWidget(this);
        row->resize(560, 36);
        layout->addWidget(row);
        fToolbar = new TALButtonToolbarController<TShotButton>(host, SkinManager());
        fRow = new TALButtonToolbarController<TRowButton>(row, SkinManager());
        SetIconSource({});
        fToolbar->SetActive(sbAuto, true);
        fToolbar->SetActive(sbPlay, true);
        // Pause is disabled only, while Eject is both disabled and active, so the two looks can be
        // compared.
        fToolbar->SetEnabled(sbPause, false);
        fToolbar->SetEnabled(sbEject, false);
        fToolbar->SetActive(sbEject, true);
        fToolbar->GetButton(sbElapsed)->SetDynamicCaption(QStringLiteral("00:01:23.4"));
        fRow->SetActive(rbTwo, true);
        layout->addStretch();
    }

protected:
    void DoLoadSkin() override
    {
        // The defaults go first, so that values from the ShotToolbar section can override them;
        // the row stays on the defaults.
        fToolbar->LoadDefaultSkin();
        fToolbar->LoadSkin(SkinManager()->GetSectionValues(QStringLiteral("ShotToolbar")));
        fRow->LoadDefaultSkin();
    }

private:
    TALButtonToolbarController<TShotButton>* fToolbar;
    TALButtonToolbarController<TRowButton>* fRow;
};

struct TBarShot {
    const char* Caption;
    TProgressBarPositions Positions;
    TProgressBarOptions Options;
};

class TProgressBarForm : public TBaseInstanceForm {
public:
    explicit TProgressBarForm(const Ref<IInstanceData>& iInstance)
        : TBaseInstanceForm(nullptr, iInstance)
    {
        setWindowTitle(QStringLiteral("Progress bars"));
        resize(420, 250);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Times share one scale from cue-in 2 to display end 182, a span of 180; position 80 is
        // therefore 78 into it.
        auto at = [](double iPosition, double iOutro, std::array<double, 3> iRamps) {
            TProgressBarPositions p;
            p.Cueable = true;
            p.Position = iPosition;
            p.CueIn = 2;
            p.Outro = iOutro;
            p.DisplayEnd = 182;
            p.Ramps = iRamps;
            return p;
        };
        // Position 6 lies before the first ramp at 10, position 12 between the ramps at 10 and 14,
        // and 190 is 8 beyond the display end.
        const TBarShot shots[] = {
            { "Idle", TProgressBarPositions(), {} },
            { "Playing with outro", at(80, 150, {}), {} },
            { "Ramp", at(6, 0, { 10, 14, 18 }), { pboRamp } },
            { "Split ramp", at(12, 150, { 10, 14, 18 }), { pboRamp, pboSplit } },
            { "Nearest ramp", at(12, 0, { 10, 14, 18 }), { pboRamp, pboNearestRamp } },
            { "Past the end", at(190, 150, {}), {} },
        };
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        const TProgressBarSkin skin = TProgressBarSkin::LoadSkin(
            SkinManager()->GetSectionValues(QStringLiteral("ProgressBar")), QString());
        // Six rows 38 apart start at 10, so the last begins at 200 and ends at 224, within the
        // height of 250. Another row would need a taller window.
        int y = 10;
        for (const TBarShot& shot : shots) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(
                QRect(10, y, 130, 24), Qt::AlignVCenter, QString::fromLatin1(shot.Caption));
            DrawProgressBarPositions(shot.Positions, true, shot.Options, SkinManager().get(), skin,
                QRect(140, y + 4, 260, 16), painter);
            y += 38;
        }
    }
};

} // namespace

QWidget* MakeButtonToolbarShot(const Ref<IInstanceData>& iInstance)
{
    return new TToolbarForm(iInstance);
}

QWidget* MakeProgressBarShot(const Ref<IInstanceData>& iInstance)
{
    return new TProgressBarForm(iInstance);
}
