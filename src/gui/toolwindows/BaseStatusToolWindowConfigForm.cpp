/*
 * Extends the text dialog with the second face of a two-state lamp and with an edit line for the
 * text of each face. Loading copies the lamp window's texts, fonts, alignments and colours into
 * the two face groups, and saving copies them back. The base dialog handles the on face except for
 * its edit line. When fForm is not a lamp window, load and save do the base work alone.
 */
#include "gui/toolwindows/BaseStatusToolWindowConfigForm.h"

#include "gui/toolwindows/BaseStatusToolWindowForm.h"
#include "gui/toolwindows/TextFaceGroup.h"
#include "gui/toolwindows/TextPanel.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLineEdit* AddTextRow(TTextFaceGroup* ioGroup, const char* iName)
{
    auto* rows = new QFormLayout();
    auto* edit = new QLineEdit(ioGroup);
    edit->setObjectName(QString::fromLatin1(iName));
    rows->addRow(_("Text:"), edit);
    ioGroup->Rows()->addLayout(rows);
    // The preview takes each edit at once. ioGroup is also the connection's context, so the
    // captured pointer is not used after the group is gone.
    QObject::connect(edit, &QLineEdit::textChanged, ioGroup,
        [ioGroup](const QString& iText) { ioGroup->Preview()->SetText(iText); });
    return edit;
}

} // namespace

const TConfigFormClass& TBaseStatusToolWindowConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBaseStatusToolWindowConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseTextToolWindowConfigForm::Class().Form;
        c.Parent = &TBaseTextToolWindowConfigForm::Class();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TBaseStatusToolWindowConfigForm>(
                iOwner, ToolWindowFormOf(iObject), iInstance);
        };
        return c;
    }();
    return sClass;
}

const TToolWindowConfigFormClass& TBaseStatusToolWindowConfigForm::ToolWindowClass()
{
    static const TToolWindowConfigFormClass sClass {
        QStringLiteral("TBaseStatusToolWindowConfigForm"),
        &TBaseTextToolWindowConfigForm::ToolWindowClass(), { &TBaseStatusToolWindowForm::Class() }
    };
    return sClass;
}

TBaseStatusToolWindowConfigForm::TBaseStatusToolWindowConfigForm(
    QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance)
    : TBaseTextToolWindowConfigForm(iOwner, iForm, iInstance, &Class())
{
    TextGroup()->setTitle(_("On Text Properties"));
    edOnAirText = AddTextRow(TextGroup(), "edOnAirText");
    fOff = new TTextFaceGroup(_("Off Text Properties"), QStringLiteral("Off"), AppearancePage());
    fOff->setObjectName(QStringLiteral("gbOffTextProperties"));
    edOffText = AddTextRow(fOff, "edOffText");
    // The base constructor wired its own group; without this call the off group's buttons would
    // have no dialogs behind them.
    ConnectFace(fOff);
    AppearanceLayout()->addWidget(fOff, 1);
    resize(480, 600);
}

void TBaseStatusToolWindowConfigForm::DoLoad()
{
    TBaseTextToolWindowConfigForm::DoLoad();
    auto* window = qobject_cast<TBaseStatusToolWindowForm*>(fForm);
    if (!window)
        return;
    edOnAirText->setText(window->OnPanel()->Text());
    // textChanged fires only on a real change, so loading an empty text into a still empty edit
    // would leave the preview untouched. That is why it is also set directly.
    TextGroup()->Preview()->SetText(window->OnPanel()->Text());
    fOff->BackgroundColor = window->OffBackgroundColor();
    fOff->FontColor = window->OffFontColor();
    fOff->Preview()->SetTextFont(window->OffPanel()->font());
    fOff->SetAlignment(window->OffPanel()->Alignment());
    edOffText->setText(window->OffPanel()->Text());
    fOff->Preview()->SetText(window->OffPanel()->Text());
    // The base DoLoad already refreshed both groups, but before the off colours were copied, so
    // the off preview needs this second pass.
    UpdatePreview();
}

void TBaseStatusToolWindowConfigForm::DoSave()
{
    TBaseTextToolWindowConfigForm::DoSave();
    auto* window = qobject_cast<TBaseStatusToolWindowForm*>(fForm);
    if (!window)
        return;
    window->OnPanel()->SetText(edOnAirText->text());
    // The font dialog's choice goes straight into the preview, so the preview is where the edited
    // font is read from.
    window->OffPanel()->SetTextFont(fOff->Preview()->font());
    window->OffPanel()->SetText(edOffText->text());
    window->OffPanel()->SetAlignment(fOff->Alignment());
    window->SetOffColors(fOff->BackgroundColor, fOff->FontColor);
}

void TBaseStatusToolWindowConfigForm::UpdatePreview()
{
    TBaseTextToolWindowConfigForm::UpdatePreview();
    if (fOff)
        fOff->UpdatePreview(SkinManager().get());
}
