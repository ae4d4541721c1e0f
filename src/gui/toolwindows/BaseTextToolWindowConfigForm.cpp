/*
 * Builds the Appearance page around one face group and moves the face's values between that group
 * and the text window. The group holds the edited colours, while the edited font and the text live
 * in its preview. The callbacks set in ConnectFace pass the work to the replaceable functions
 * PickFont and EditColor, and give them copies so that Cancel changes nothing. The face of the
 * window itself changes when DoSave runs.
 */
#include "gui/toolwindows/BaseTextToolWindowConfigForm.h"

#include "gui/toolwindows/BaseTextToolWindowForm.h"
#include "gui/toolwindows/TextFaceGroup.h"
#include "gui/toolwindows/TextPanel.h"

#include "gui/framework/EditColorConfigForm.h"
#include "gui/framework/SkinManagerIntf.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Qt's own font dialog, with its group of effects (underline, strike-out) hidden.
bool RunFontDialog(QWidget* iParent, QFont& ioFont)
{
    QFontDialog dialog(ioFont, iParent);
    // The effects are found below as child widgets, which works on Qt's own dialog and not on a
    // platform dialog.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // The effects group is recognised by its check boxes and not by its title, so a translated
    // title does not matter.
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>())
        if (!group->findChildren<QCheckBox*>().isEmpty())
            group->hide();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QFont chosen = dialog.selectedFont();
    // Hiding the group does not clear its state: a font that came in underlined would otherwise
    // come out underlined.
    chosen.setUnderline(false);
    chosen.setStrikeOut(false);
    ioFont = chosen;
    return true;
}

} // namespace

const TConfigFormClass& TBaseTextToolWindowConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBaseTextToolWindowConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseToolWindowConfigForm::Class().Form;
        c.Parent = &TBaseToolWindowConfigForm::Class();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TBaseTextToolWindowConfigForm>(
                iOwner, ToolWindowFormOf(iObject), iInstance);
        };
        return c;
    }();
    return sClass;
}

const TToolWindowConfigFormClass& TBaseTextToolWindowConfigForm::ToolWindowClass()
{
    static const TToolWindowConfigFormClass sClass { QStringLiteral(
                                                         "TBaseTextToolWindowConfigForm"),
        &BaseToolWindowConfigFormClass(), { &TBaseTextToolWindowForm::Class() } };
    return sClass;
}

TBaseTextToolWindowConfigForm::TBaseTextToolWindowConfigForm(QWidget* iOwner,
    TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance, const TConfigFormClass* iClass)
    : TBaseToolWindowConfigForm(iOwner, iForm, iInstance, iClass ? iClass : &Class())
{
    PickFont = [this](QFont& ioFont) { return RunFontDialog(this, ioFont); };
    EditColor
        = [this](TColorConfig& ioColor) { return EditColorConfig(ioColor, SkinManager(), this); };
    fAppearance = new QWidget(fPages);
    fAppearance->setObjectName(QStringLiteral("tsAppearance"));
    fAppearanceLayout = new QVBoxLayout(fAppearance);
    fText = new TTextFaceGroup(_("Text Properties"), QString(), fAppearance);
    fText->setObjectName(QStringLiteral("gbTextProperties"));
    ConnectFace(fText);
    fAppearanceLayout->addWidget(fText, 1);
    fPages->insertTab(0, fAppearance, _("Appearance"));
    // Inserting a tab in front leaves the formerly current page selected, so the new page is
    // selected explicitly.
    fPages->setCurrentIndex(0);
    resize(460, 420);
}

// The callbacks look up PickFont and EditColor when they run, so a function assigned after the
// wiring still takes effect. They capture the dialog by pointer, and the font callback the group
// too, so they must not be called once these are gone.
void TBaseTextToolWindowConfigForm::ConnectFace(TTextFaceGroup* ioGroup)
{
    ioGroup->OnChangeFont = [this, ioGroup] {
        QFont font = ioGroup->Preview()->font();
        if (SelectFont(font))
            ioGroup->Preview()->SetTextFont(font);
    };
    ioGroup->OnChangeColor = [this](TColorConfig& ioColor) {
        TColorConfig edited = ioColor;
        if (EditColor && EditColor(edited)) {
            ioColor = edited;
            // The preview shows resolved colours and not the TColorConfig itself, so it must be
            // refreshed after the change. A new font needs no such pass because it goes into the
            // preview directly.
            UpdatePreview();
        }
    };
}

bool TBaseTextToolWindowConfigForm::SelectFont(QFont& ioFont)
{
    QFont chosen = ioFont;
    // An empty function counts as Cancel, and ioFont keeps its value.
    if (!PickFont || !PickFont(chosen))
        return false;
    ioFont = chosen;
    return true;
}

void TBaseTextToolWindowConfigForm::DoLoad()
{
    TBaseToolWindowConfigForm::DoLoad();
    auto* window = qobject_cast<TBaseTextToolWindowForm*>(fForm);
    if (!window)
        return;
    fText->BackgroundColor = window->BackgroundColor();
    fText->FontColor = window->FontColor();
    fText->Preview()->SetTextFont(window->TextPanel()->font());
    fText->SetAlignment(window->TextPanel()->Alignment());
    fText->Preview()->SetText(window->TextPanel()->Text());
    // The colours copied above are plain fields until this call resolves them for the preview. It
    // is virtual, so a derived dialog's other groups are refreshed too, even before their own
    // values are loaded.
    UpdatePreview();
}

void TBaseTextToolWindowConfigForm::DoSave()
{
    TBaseToolWindowConfigForm::DoSave();
    auto* window = qobject_cast<TBaseTextToolWindowForm*>(fForm);
    if (!window)
        return;
    window->TextPanel()->SetTextFont(fText->Preview()->font());
    window->TextPanel()->SetAlignment(fText->Alignment());
    window->SetBackgroundColor(fText->BackgroundColor);
    window->SetFontColor(fText->FontColor);
}

void TBaseTextToolWindowConfigForm::DoLoadSkin()
{
    TBaseToolWindowConfigForm::DoLoadSkin();
    UpdatePreview();
}

void TBaseTextToolWindowConfigForm::UpdatePreview()
{
    if (fText)
        fText->UpdatePreview(SkinManager().get());
}
