/*
 * Builds the dialog page by page in code and moves a button window's settings through two working
 * copies: the preview button, which holds font and text, and fActions, which holds the action
 * list. DoLoad fills both from the window, the controls then change only these copies, and DoSave
 * writes them back, so closing without a save leaves the window as it was. The two static
 * descriptors tell the framework how to create the dialog and which window class it serves. The
 * constructor must run before DoLoad, since it creates each control that loading fills.
 */
#include "gui/toolwindows/ButtonToolWindowConfigForm.h"

#include "gui/toolwindows/ConfigFormControls.h"
#include "gui/framework/EditActionListForm.h"
#include "gui/toolwindows/ActionListText.h"
#include "gui/toolwindows/ButtonToolWindowForm.h"

#include "app/actions/ActionsIntf.h"

#include "core/Translate.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TButtonToolWindowConfigForm::Class()
{
    // Built once, on the first call, and then returned by reference, so the address stays the same
    // and other descriptors can point to it as their parent. Asking for the parent's Class()
    // inside the lambda makes sure that the parent's descriptor exists first.
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TButtonToolWindowConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseToolWindowConfigForm::Class().Form;
        c.Parent = &TBaseToolWindowConfigForm::Class();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TButtonToolWindowConfigForm>(
                iOwner, ToolWindowFormOf(iObject), iInstance);
        };
        return c;
    }();
    return sClass;
}

const TToolWindowConfigFormClass& TButtonToolWindowConfigForm::ToolWindowClass()
{
    static const TToolWindowConfigFormClass sClass { QStringLiteral("TButtonToolWindowConfigForm"),
        &BaseToolWindowConfigFormClass(), { &TButtonToolWindowForm::Class() } };
    return sClass;
}

TButtonToolWindowConfigForm::TButtonToolWindowConfigForm(
    QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance)
    : TBaseToolWindowConfigForm(iOwner, iForm, iInstance, &Class())
{
    PickFont = [this](QFont& ioFont) { return AskFont(this, ioFont); };
    // No source list is given here; the contents arrive in DoLoad. The list has to exist before
    // the editor below is given it.
    fActions = CopyActionList(iInstance, nullptr);

    auto* appearance = new QWidget(fPages);
    appearance->setObjectName(QStringLiteral("tsAppearance"));
    auto* page = new QVBoxLayout(appearance);
    gbButton = new QGroupBox(_("Button Properties"), appearance);
    gbButton->setObjectName(QStringLiteral("gbButtonProperties"));
    auto* groupLayout = new QVBoxLayout(gbButton);
    btnPreview = new QPushButton(gbButton);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    groupLayout->addWidget(btnPreview, 1);
    auto* fontRow = new QHBoxLayout();
    auto* changeFont = new QPushButton(_("Change Font..."), gbButton);
    changeFont->setObjectName(QStringLiteral("btnChangeFont"));
    connect(changeFont, &QPushButton::clicked, this, [this] { btnChangeFontClick(); });
    fontRow->addWidget(changeFont);
    fontRow->addStretch(1);
    groupLayout->addLayout(fontRow);
    auto* rows = new QFormLayout();
    edText = new QLineEdit(gbButton);
    edText->setObjectName(QStringLiteral("edText"));
    // The preview is the store that DoSave reads, so this connection is what carries typed text to
    // the window. Without it, edits in the text box would be lost on OK.
    connect(edText, &QLineEdit::textChanged, btnPreview, &QPushButton::setText);
    rows->addRow(_("Text:"), edText);
    groupLayout->addLayout(rows);
    page->addWidget(gbButton);
    page->addStretch(1);
    // Inserting at 0, and the actions page at 1, puts these pages in front of those the base
    // dialog has already added.
    fPages->insertTab(0, appearance, _("Appearance"));

    auto* actions = new QWidget(fPages);
    actions->setObjectName(QStringLiteral("tsActions"));
    auto* actionsLayout = new QVBoxLayout(actions);
    fActionEditor = TBaseConfigPageForm::New<TEditActionListForm>(actions, iInstance);
    fActionEditor->setObjectName(QStringLiteral("edActions"));
    fActionEditor->SetActionList(fActions);
    actionsLayout->addWidget(fActionEditor);
    fPages->insertTab(1, actions, _("Actions"));
    fPages->setCurrentIndex(0);
    resize(460, 420);
}

// The action editor goes first: it observes the working list through the instance's
// queues, which the owner of the instance may free once this form reports its destruction.
TButtonToolWindowConfigForm::~TButtonToolWindowConfigForm()
{
    // Left to Qt, the editor would be deleted as a child widget in the base destructor, after
    // fActions has been released. Deleting it here also takes it off its parent, so it is not
    // deleted twice.
    delete fActionEditor;
}

void TButtonToolWindowConfigForm::DoLoad()
{
    TBaseToolWindowConfigForm::DoLoad();
    // A form of another class, or none, gives null here; the base part is then loaded and the
    // button's controls stay as they are.
    auto* window = qobject_cast<TButtonToolWindowForm*>(fForm);
    if (!window)
        return;
    btnPreview->setFont(window->Button()->font());
    QPalette p = btnPreview->palette();
    p.setColor(QPalette::ButtonText, window->FontColor());
    btnPreview->setPalette(p);
    btnPreview->setText(window->Button()->text());
    // The target comes first: this fills the working copy, and DoSave makes the same call with the
    // two lists swapped.
    AssignActionList(fActions, window->Actions());
    fActionEditor->SetActionList(fActions);
    edText->setText(window->Button()->text());
    AdjustGroupHeight();
}

void TButtonToolWindowConfigForm::DoSave()
{
    TBaseToolWindowConfigForm::DoSave();
    auto* window = qobject_cast<TButtonToolWindowForm*>(fForm);
    if (!window)
        return;
    // Font and text are read from the preview, not from the text box, which only feeds it.
    window->Button()->setFont(btnPreview->font());
    window->Button()->setText(btnPreview->text());
    AssignActionList(window->Actions(), fActions);
}

void TButtonToolWindowConfigForm::btnChangeFontClick()
{
    QFont font = btnPreview->font();
    // An empty PickFont counts as Cancel; calling an empty std::function would throw. The picker
    // works on a local copy, so a cancelled choice never reaches the preview.
    if (PickFont && PickFont(font)) {
        btnPreview->setFont(font);
        AdjustGroupHeight();
    }
}

void TButtonToolWindowConfigForm::AdjustGroupHeight()
{
    // The height is fixed, so it must be set again whenever the preview's font changes, as DoLoad
    // and the font button do. A font 20 pixels high gives 129.
    gbButton->setFixedHeight(QFontMetrics(btnPreview->font()).height() + 109);
}
