/*
 * Lets the user give each playlist item type a colour by clicking its panel. fColors is the
 * working copy: it starts from the core GUI module, PickColor and ResetColor change one entry and
 * repaint its panel, and nothing leaves the page until Apply or Save. ApplySettings gives the copy
 * to the running module, while SaveSettings writes it to the configuration, so the two reach
 * different places. clNone stands for an item type without a colour throughout.
 */
#include "gui/config/ItemTypeColorsConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/SettingsCategories.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/CustomColors.h"
#include "gui/framework/GUITools.h"
#include "gui/framework/QtColor.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceTypes.h"
#include "core/ModuleListIntf.h"
#include "core/Translate.h"

#include <QColorDialog>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A colour panel: a left click and a right press go to the page.
class TColorPanel : public QLabel {
public:
    TColorPanel(QWidget* iParent, TItemTypeColorsConfigPageForm* iPage, int iItemType)
        : QLabel(iParent)
        , fPage(iPage)
        , fItemType(iItemType)
    {
    }

protected:
    void mousePressEvent(QMouseEvent* iEvent) override
    {
        if (iEvent->button() == Qt::RightButton)
            fPage->ResetColor(fItemType);
        QLabel::mousePressEvent(iEvent);
    }
    void mouseReleaseEvent(QMouseEvent* iEvent) override
    {
        // Qt sends the release to the panel that took the press even when the pointer has left it,
        // so the rect test lets the user drag off the panel to call the pick off. The right
        // button's reset acts on the press already.
        if (iEvent->button() == Qt::LeftButton && rect().contains(iEvent->position().toPoint()))
            fPage->PickColor(fItemType);
        QLabel::mouseReleaseEvent(iEvent);
    }

private:
    TItemTypeColorsConfigPageForm* fPage;
    int fItemType;
};

} // namespace

const TConfigPageClass& TItemTypeColorsConfigPageForm::Class()
{
    static const TConfigPageClass sClass = ConfigPageClassOf<TItemTypeColorsConfigPageForm>(
        "TItemTypeColorsConfigPageForm", "Item Colors", "GUI\\Item Colors", true);
    return sClass;
}

TItemTypeColorsConfigPageForm::TItemTypeColorsConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    QPointer<QWidget> owner(this);
    // Changes ioColor only when a colour was accepted. The dialog needs a real colour to start
    // from, so an item type at clNone starts at white.
    ChooseColor = [owner](TColor& ioColor) {
        QStringList custom;
        FillDefaultCustomColors(custom);
        SetColorDialogCustomColors(custom);
        const QColor chosen = QColorDialog::getColor(
            ioColor == clNone ? QColor(Qt::white) : ToQColor(ioColor), owner, _("Color"));
        if (!chosen.isValid())
            return false;
        ioColor = FromQColor(chosen);
        return true;
    };
    if (const Ref<IModuleList> modules = Instance()->GetModules())
        fModule = Supports<ICoreGUIModule>(modules->Find(ICoreGUIModule::IID, false));
    // Without the module the page still works, on a set that is all clNone. The colours must be in
    // place before the loop below, since Paint reads them.
    fColors.fill(clNone);
    if (fModule)
        fColors = fModule->GetItemTypeColors();

    auto* layout = new QVBoxLayout(pnlMain);
    auto* hint = new QLabel(_("Left-click to select, right-click to reset."), pnlMain);
    layout->addWidget(hint);
    auto* gpColors = new QWidget(pnlMain);
    gpColors->setObjectName(QStringLiteral("gpColors"));
    QGridLayout* grid = SetGridPanelLayout(gpColors, 4, 8);
    const QStringList captions = TEnumSet<TPlaylistItemType>::Captions();
    for (int i = 0; i < kPlaylistItemTypeCount; ++i) {
        auto* panel = new TColorPanel(gpColors, this, i);
        panel->setObjectName(QStringLiteral("pnlColor%1").arg(i));
        panel->setText(captions.value(i));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameShape(QFrame::Box);
        panel->setLineWidth(1);
        // Paint sets the palette's Window colour, which the label fills its background with only
        // while this flag is on.
        panel->setAutoFillBackground(true);
        panel->setMinimumHeight(28);
        // Four panels to a row: item type 5 lands in row 1, column 1, counted from 0.
        grid->addWidget(panel, i / 4, i % 4);
        fPanels[static_cast<std::size_t>(i)] = panel;
        Paint(i);
    }
    layout->addWidget(gpColors, 1);
}

TItemTypeColorsConfigPageForm::~TItemTypeColorsConfigPageForm() = default;

void TItemTypeColorsConfigPageForm::Paint(int iItemType)
{
    QLabel* panel = fPanels[static_cast<std::size_t>(iItemType)];
    const TColor color = fColors[static_cast<std::size_t>(iItemType)];
    QPalette p = palette();
    if (color != clNone) {
        // The lightness runs from 0 to 1: a grey of 144 has about 0.565 and gets black text, a
        // grey of 128 has about 0.502 and gets white.
        const QColor background = ToQColor(color);
        p.setColor(QPalette::Window, background);
        // Text that stays readable on any background.
        p.setColor(QPalette::WindowText,
            background.lightnessF() > 0.55 ? QColor(Qt::black) : QColor(Qt::white));
    } else {
        p.setColor(QPalette::Window, palette().color(QPalette::Button));
        p.setColor(QPalette::WindowText, palette().color(QPalette::ButtonText));
    }
    panel->setPalette(p);
}

void TItemTypeColorsConfigPageForm::changeEvent(QEvent* iEvent)
{
    TBaseConfigPageForm::changeEvent(iEvent);
    // The panels carry palettes of their own, so those without a colour would keep the old theme's
    // face if not repainted. The null test covers a change that arrives before the constructor has
    // made the panels.
    if (iEvent->type() == QEvent::PaletteChange)
        for (int i = 0; i < kPlaylistItemTypeCount; ++i)
            if (fPanels[static_cast<std::size_t>(i)])
                Paint(i);
}

void TItemTypeColorsConfigPageForm::PickColor(int iItemType)
{
    TColor color = fColors[static_cast<std::size_t>(iItemType)];
    if (!ChooseColor || !ChooseColor(color))
        return;
    fColors[static_cast<std::size_t>(iItemType)] = color;
    Paint(iItemType);
}

void TItemTypeColorsConfigPageForm::ResetColor(int iItemType)
{
    fColors[static_cast<std::size_t>(iItemType)] = clNone;
    Paint(iItemType);
}

void TItemTypeColorsConfigPageForm::ApplySettings()
{
    TBaseConfigPageForm::ApplySettings();
    if (fModule)
        fModule->SetItemTypeColors(fColors);
}

void TItemTypeColorsConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    const Ref<IConfiguration> config = Instance()->GetConfig();
    const QString section = QStringLiteral("ItemTypeColors");
    for (int i = 0; i < kPlaylistItemTypeCount; ++i) {
        const TColor color = fColors[static_cast<std::size_t>(i)];
        // The empty text is written rather than the key skipped, so that a colour stored earlier
        // under it doesn't come back.
        if (color == clNone)
            config->WriteString(kGuiConfigCategory, section, TCoreGUIModule::ItemTypeKey(i), {});
        else
            config->WriteColor(kGuiConfigCategory, section, TCoreGUIModule::ItemTypeKey(i), color);
    }
}
