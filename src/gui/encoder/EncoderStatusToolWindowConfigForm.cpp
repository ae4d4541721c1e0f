/*
 * Builds the options page of the encoder status dialog and moves its check boxes to and from the
 * status window. The two static descriptors tell the framework how to create the dialog and which
 * window class it serves. A row's index in the list is the option's value, and both loading and
 * saving rest on that.
 */
#include "gui/encoder/EncoderStatusToolWindowConfigForm.h"

#include "gui/encoder/EncoderStatusToolWindowForm.h"

#include "core/Translate.h"

#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The options' captions in the order of their values.
const char* const kOptionCaptions[]
    = { "Show MIC button", "Show LINE button", "Show audio level when offline" };

} // namespace

// Filled in by the lambda on the first call and kept for the life of the program, so the
// references and the parent pointers taken from it stay valid.
const TConfigFormClass& TEncoderStatusToolWindowConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TEncoderStatusToolWindowConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseToolWindowConfigForm::Class().Form;
        c.Parent = &TBaseToolWindowConfigForm::Class();
        // The framework hands over a plain object; ToolWindowFormOf turns it into the form the
        // dialog edits. The edit context is not used.
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TEncoderStatusToolWindowConfigForm>(
                iOwner, ToolWindowFormOf(iObject), iInstance);
        };
        return c;
    }();
    return sClass;
}

// Ties the dialog to the window class it configures. The ID repeats the one set in Class(), so
// change both together.
const TToolWindowConfigFormClass& TEncoderStatusToolWindowConfigForm::ToolWindowClass()
{
    static const TToolWindowConfigFormClass sClass { QStringLiteral(
                                                         "TEncoderStatusToolWindowConfigForm"),
        &BaseToolWindowConfigFormClass(), { &TEncoderStatusToolWindowForm::Class() } };
    return sClass;
}

TEncoderStatusToolWindowConfigForm::TEncoderStatusToolWindowConfigForm(
    QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance)
    : TBaseToolWindowConfigForm(iOwner, iForm, iInstance, &Class())
{
    auto* page = new QWidget(fPages);
    page->setObjectName(QStringLiteral("tsOptions"));
    clbOptions = new QListWidget(page);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    // Rows are added in the order of the captions, so a new option needs its caption at the index
    // of its enum value.
    for (const char* caption : kOptionCaptions) {
        auto* row = new QListWidgetItem(_(caption), clbOptions);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state. DoLoad replaces this
        // value.
        row->setCheckState(Qt::Unchecked);
    }
    (new QVBoxLayout(page))->addWidget(clbOptions);
    // Goes in front of the pages the base class made, and is the one open at the start.
    fPages->insertTab(0, page, _("Options"));
    fPages->setCurrentIndex(0);
    resize(440, 340);
}

void TEncoderStatusToolWindowConfigForm::DoLoad()
{
    TBaseToolWindowConfigForm::DoLoad();
    // The cast gives null for another kind of form, and the rows then stay unchecked. A new status
    // window gives checked, checked, unchecked.
    if (auto* window = qobject_cast<TEncoderStatusToolWindowForm*>(fForm))
        for (int i = 0; i < clbOptions->count(); ++i)
            clbOptions->item(i)->setCheckState(
                window->Option(static_cast<TStreamingToolWindowOption>(i)) ? Qt::Checked
                                                                           : Qt::Unchecked);
}

void TEncoderStatusToolWindowConfigForm::DoSave()
{
    TBaseToolWindowConfigForm::DoSave();
    // SetOption lays out and refreshes the window at each call, so the changes show at once, row
    // by row.
    if (auto* window = qobject_cast<TEncoderStatusToolWindowForm*>(fForm))
        for (int i = 0; i < clbOptions->count(); ++i)
            window->SetOption(static_cast<TStreamingToolWindowOption>(i),
                clbOptions->item(i)->checkState() == Qt::Checked);
}
