#include "gui/toolwindows/StaticTextToolWindowConfigForm.h"

#include "gui/toolwindows/StaticTextToolWindowForm.h"
#include "gui/toolwindows/TextFaceGroup.h"
#include "gui/toolwindows/TextPanel.h"

#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

const TConfigFormClass& TStaticTextToolWindowConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TStaticTextToolWindowConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseTextToolWindowConfigForm::Class().Form;
        c.Parent = &TBaseTextToolWindowConfigForm::Class();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TStaticTextToolWindowConfigForm>(
                iOwner, ToolWindowFormOf(iObject), iInstance);
        };
        return c;
    }();
    return sClass;
}

const TToolWindowConfigFormClass& TStaticTextToolWindowConfigForm::ToolWindowClass()
{
    static const TToolWindowConfigFormClass sClass {
        QStringLiteral("TStaticTextToolWindowConfigForm"),
        &TBaseTextToolWindowConfigForm::ToolWindowClass(), { &TStaticTextToolWindowForm::Class() }
    };
    return sClass;
}

TStaticTextToolWindowConfigForm::TStaticTextToolWindowConfigForm(
    QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance)
    : TBaseTextToolWindowConfigForm(iOwner, iForm, iInstance, &Class())
{
    auto* rows = new QFormLayout();
    edText = new QLineEdit(TextGroup());
    edText->setObjectName(QStringLiteral("edText"));
    rows->addRow(_("Text:"), edText);
    TextGroup()->Rows()->addLayout(rows);
    connect(edText, &QLineEdit::textChanged, this,
        [this](const QString& iText) { TextGroup()->Preview()->SetText(iText); });

    auto* click = new QGroupBox(_("When Clicked, Execute Command"), AppearancePage());
    click->setObjectName(QStringLiteral("gbClickCommand"));
    auto* clickLayout = new QVBoxLayout(click);
    cbClickCommand = new QComboBox(click);
    cbClickCommand->setObjectName(QStringLiteral("cbClickCommand"));
    cbClickCommand->setEditable(true);
    cbClickCommand->setInsertPolicy(QComboBox::NoInsert);
    clickLayout->addWidget(cbClickCommand);
    AppearanceLayout()->addWidget(click);
    resize(460, 500);
}

void TStaticTextToolWindowConfigForm::DoLoad()
{
    TBaseTextToolWindowConfigForm::DoLoad();
    auto* window = qobject_cast<TStaticTextToolWindowForm*>(fForm);
    if (!window)
        return;
    cbClickCommand->clear();
    if (const Ref<IStrings> commands = fInstance ? fInstance->GetCommandList() : nullptr)
        for (int i = 0; i < commands->GetCount(); ++i)
            cbClickCommand->addItem(commands->GetItem(i));
    edText->setText(window->Text());
    cbClickCommand->setCurrentText(window->ClickCommand());
    TextGroup()->Preview()->SetText(window->Text());
    UpdatePreview();
}

void TStaticTextToolWindowConfigForm::DoSave()
{
    TBaseTextToolWindowConfigForm::DoSave();
    auto* window = qobject_cast<TStaticTextToolWindowForm*>(fForm);
    if (!window)
        return;
    window->SetText(edText->text());
    window->SetClickCommand(cbClickCommand->currentText().trimmed());
}
