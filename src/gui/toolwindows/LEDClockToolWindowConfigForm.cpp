/*
 * Edits the dot and background colours of an LED clock screen object on a preview clock. The
 * preview holds the working state: DoLoad copies the window's colours into it, the select buttons
 * change it, and DoSave copies it back. The swatches hold no state of their own and must be
 * repainted by UpdateSwatches after each change to the preview.
 */
#include "gui/toolwindows/LEDClockToolWindowConfigForm.h"

#include "gui/toolwindows/ConfigFormControls.h"
#include "gui/widgets/LEDClock.h"
#include "gui/toolwindows/LEDClockToolWindowForm.h"

#include "gui/framework/EditColorConfigForm.h"
#include "gui/framework/QtColor.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Turns a plain colour into a fixed colour setting. Only red, green and blue are carried over; an
// alpha value is dropped.
TColorConfig FixedOf(const QColor& iColor)
{
    return TColorConfig::Fixed(RGBColor(iColor.red(), iColor.green(), iColor.blue()));
}

} // namespace

const TConfigFormClass& TLEDClockToolWindowConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TLEDClockToolWindowConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseToolWindowConfigForm::Class().Form;
        c.Parent = &TBaseToolWindowConfigForm::Class();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext) -> TBaseConfigForm* {
            // ToolWindowFormOf gets the window from the edited object, since the constructor takes
            // a form and not an interface.
            return TBaseConfigForm::New<TLEDClockToolWindowConfigForm>(
                iOwner, ToolWindowFormOf(iObject), iInstance);
        };
        return c;
    }();
    return sClass;
}

const TToolWindowConfigFormClass& TLEDClockToolWindowConfigForm::ToolWindowClass()
{
    // Names TLEDClockToolWindowForm as the window class this dialog serves.
    static const TToolWindowConfigFormClass sClass { QStringLiteral(
                                                         "TLEDClockToolWindowConfigForm"),
        &BaseToolWindowConfigFormClass(), { &TLEDClockToolWindowForm::Class() } };
    return sClass;
}

TLEDClockToolWindowConfigForm::TLEDClockToolWindowConfigForm(
    QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance)
    : TBaseToolWindowConfigForm(iOwner, iForm, iInstance, &Class())
{
    auto* appearance = new QWidget(fPages);
    appearance->setObjectName(QStringLiteral("tsAppearance"));
    auto* page = new QVBoxLayout(appearance);
    auto* group = new QGroupBox(_("LED Clock"), appearance);
    auto* groupLayout = new QVBoxLayout(group);
    // The preview is a real TLEDClock with the same instance and skin manager, so its colour
    // settings can be exchanged directly with those of the window's clock.
    fPreview = new TLEDClock(group, iInstance, SkinManager());
    fPreview->setObjectName(QStringLiteral("LEDClockPreview"));
    fPreview->setMinimumSize(180, 120);
    groupLayout->addWidget(fPreview, 1);
    auto* colors = new QFormLayout();
    // Adds one row of swatch and button and stores the new swatch in the member passed as oSwatch.
    // Capturing by reference is sound here because the lambda is called only within this
    // constructor.
    auto addColorRow
        = [&](const QString& iLabel, QPushButton*& oSwatch, const char* iSwatchName,
              const char* iButtonName, void (TLEDClockToolWindowConfigForm::*iClick)()) {
              auto* row = new QHBoxLayout();
              oSwatch = NewSwatch(group, iSwatchName);
              auto* select = new QPushButton(_("Select..."), group);
              select->setObjectName(QString::fromLatin1(iButtonName));
              row->addWidget(oSwatch);
              row->addWidget(select);
              row->addStretch();
              colors->addRow(iLabel, row);
              // The click handlers outlive addColorRow, so they capture the method pointer by
              // value. The swatch opens the same dialog as the button beside it.
              connect(select, &QPushButton::clicked, this, [this, iClick] { (this->*iClick)(); });
              connect(oSwatch, &QPushButton::clicked, this, [this, iClick] { (this->*iClick)(); });
          };
    addColorRow(_("Dot color:"), shDotColor, "shDotColor", "btnSelectDotColor",
        &TLEDClockToolWindowConfigForm::btnSelectDotColorClick);
    addColorRow(_("Background color:"), shBackgroundColor, "shBackgroundColor",
        "btnSelectBackgroundColor", &TLEDClockToolWindowConfigForm::btnSelectBackgroundColorClick);
    groupLayout->addLayout(colors);
    page->addWidget(group);
    fPages->insertTab(0, appearance, _("Appearance"));
    // The inserted page does not become current by itself if the tab widget already has pages.
    fPages->setCurrentIndex(0);
}

void TLEDClockToolWindowConfigForm::DoLoad()
{
    TBaseToolWindowConfigForm::DoLoad();
    if (auto* window = qobject_cast<TLEDClockToolWindowForm*>(fForm)) {
        // The settings are copied, not the colours they resolve to, so a setting that depends on
        // the skin is not turned into a fixed colour by loading and saving.
        fPreview->SetDotColor(window->LEDClock()->DotColor());
        fPreview->SetBackgroundColor(window->LEDClock()->BackgroundColor());
    }
    // Runs even if fForm is not an LED clock window, so that the swatches match whatever the
    // preview holds.
    UpdateSwatches();
}

void TLEDClockToolWindowConfigForm::DoSave()
{
    TBaseToolWindowConfigForm::DoSave();
    if (auto* window = qobject_cast<TLEDClockToolWindowForm*>(fForm)) {
        // This is the only place where the dialog writes colours to the window's clock; a dialog
        // closed without saving leaves them as they were.
        window->LEDClock()->SetDotColor(fPreview->DotColor());
        window->LEDClock()->SetBackgroundColor(fPreview->BackgroundColor());
    }
}

// Sets a fixed dot colour without the colour dialog. Like the button handlers it changes only the
// preview, so the window follows when DoSave runs.
void TLEDClockToolWindowConfigForm::SetPreviewDotColor(const QColor& iColor)
{
    fPreview->SetDotColor(FixedOf(iColor));
    UpdateSwatches();
}

void TLEDClockToolWindowConfigForm::SetPreviewBackgroundColor(const QColor& iColor)
{
    // FixedOf replaces the whole setting, including one that took its colour from the skin.
    fPreview->SetBackgroundColor(FixedOf(iColor));
    UpdateSwatches();
}

void TLEDClockToolWindowConfigForm::UpdateSwatches()
{
    // Resolving a setting to a visible colour needs the skin manager; without one the swatches
    // keep their present paint.
    if (!SkinManager())
        return;
    // A swatch shows the effective colour, whereas the preview keeps the setting behind it.
    PaintSwatch(shDotColor, ToQColor(SkinManager()->GetEffectiveColor(fPreview->DotColor())));
    PaintSwatch(
        shBackgroundColor, ToQColor(SkinManager()->GetEffectiveColor(fPreview->BackgroundColor())));
}

void TLEDClockToolWindowConfigForm::btnSelectDotColorClick()
{
    // The dialog edits a copy, so the preview and swatches change only if EditColorConfig returns
    // true.
    TColorConfig color = fPreview->DotColor();
    if (EditColorConfig(color, SkinManager(), this)) {
        fPreview->SetDotColor(color);
        UpdateSwatches();
    }
}

void TLEDClockToolWindowConfigForm::btnSelectBackgroundColorClick()
{
    // Starts from the preview's setting rather than the window's, so reopening the dialog
    // continues from a choice that is not saved yet.
    TColorConfig color = fPreview->BackgroundColor();
    if (EditColorConfig(color, SkinManager(), this)) {
        fPreview->SetBackgroundColor(color);
        UpdateSwatches();
    }
}
