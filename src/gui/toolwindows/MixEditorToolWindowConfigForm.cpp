/*
 * Builds the settings dialog of the mix editor screen object and copies its item count and options
 * between the controls and the window. The constructor makes the "General" page on top of the
 * pages of the base dialog. DoLoad then fills the controls from the window, and DoSave writes them
 * back through its setters. Both run the base step first and reach the window through a checked
 * cast of fForm.
 */
#include "gui/toolwindows/MixEditorToolWindowConfigForm.h"

#include "gui/toolwindows/MixEditorToolWindowForm.h"

#include "gui/framework/GUIEnumSet.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TMixEditorToolWindowConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TMixEditorToolWindowConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseToolWindowConfigForm::Class().Form;
        c.Parent = &TBaseToolWindowConfigForm::Class();
        // The dialog gets its target as a bare interface; ToolWindowFormOf finds the window behind
        // it, which becomes fForm.
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TMixEditorToolWindowConfigForm>(
                iOwner, ToolWindowFormOf(iObject), iInstance);
        };
        return c;
    }();
    return sClass;
}

const TToolWindowConfigFormClass& TMixEditorToolWindowConfigForm::ToolWindowClass()
{
    static const TToolWindowConfigFormClass sClass { QStringLiteral(
                                                         "TMixEditorToolWindowConfigForm"),
        &BaseToolWindowConfigFormClass(), { &TMixEditorToolWindowForm::Class() } };
    return sClass;
}

TMixEditorToolWindowConfigForm::TMixEditorToolWindowConfigForm(
    QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance)
    : TBaseToolWindowConfigForm(iOwner, iForm, iInstance, &Class())
{
    auto* general = new QWidget(fPages);
    general->setObjectName(QStringLiteral("tsGeneral"));
    auto* page = new QVBoxLayout(general);
    auto* settings = new QGroupBox(_("Settings"), general);
    settings->setObjectName(QStringLiteral("gbSettings"));
    auto* rows = new QFormLayout(settings);
    edItemCount = new QSpinBox(settings);
    edItemCount->setObjectName(QStringLiteral("edItemCount"));
    // A spin box clamps what setValue gives it: a window with a count of 250 would show 100 here,
    // and saving would then write 100 back to it.
    edItemCount->setRange(0, 100);
    rows->addRow(_("Number of items when following playlist selection:"), edItemCount);
    page->addWidget(settings);
    auto* options = new QGroupBox(_("Options"), general);
    options->setObjectName(QStringLiteral("gbOptions"));
    clbOptions = new QListWidget(options);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    // An empty set lists the options with none ticked; DoLoad fills the list again with the
    // window's own set.
    TGUIEnumSet<TMixEditorToolWindowOption>::ToCheckListBox(
        clbOptions, TMixEditorToolWindowOptions());
    (new QVBoxLayout(options))->addWidget(clbOptions);
    page->addWidget(options, 1);
    fPages->insertTab(0, general, _("General"));
    // Inserting a tab before the current one leaves the old page current, so "General" has to be
    // selected explicitly.
    fPages->setCurrentIndex(0);
    resize(480, 360);
}

void TMixEditorToolWindowConfigForm::DoLoad()
{
    TBaseToolWindowConfigForm::DoLoad();
    // With a window of another type the cast gives null: the controls keep the values from the
    // constructor, while the common settings are still loaded.
    if (auto* window = qobject_cast<TMixEditorToolWindowForm*>(fForm)) {
        edItemCount->setValue(window->ItemCount());
        TGUIEnumSet<TMixEditorToolWindowOption>::ToCheckListBox(clbOptions, window->Options());
    }
}

void TMixEditorToolWindowConfigForm::DoSave()
{
    TBaseToolWindowConfigForm::DoSave();
    if (auto* window = qobject_cast<TMixEditorToolWindowForm*>(fForm)) {
        window->SetItemCount(edItemCount->value());
        window->SetOptions(TGUIEnumSet<TMixEditorToolWindowOption>::FromCheckListBox(clbOptions));
    }
}
