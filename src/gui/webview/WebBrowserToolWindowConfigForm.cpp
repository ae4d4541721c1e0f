/*
 * Adds a page with one address field in front of the pages of the base dialog, and copies the
 * address between that field and the edited window. Two static records describe the dialog: one
 * says how to create it, the other which window class it edits.
 */
#include "gui/webview/WebBrowserToolWindowConfigForm.h"

#include "gui/webview/WebBrowserToolWindowForm.h"

#include "core/Translate.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TWebBrowserToolWindowConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TWebBrowserToolWindowConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseToolWindowConfigForm::Class().Form;
        c.Parent = &TBaseToolWindowConfigForm::Class();
        // The factory passes a general object; ToolWindowFormOf obtains the window form from it
        // for the constructor. The edit context is not used.
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TWebBrowserToolWindowConfigForm>(
                iOwner, ToolWindowFormOf(iObject), iInstance);
        };
        return c;
    }();
    return sClass;
}

const TToolWindowConfigFormClass& TWebBrowserToolWindowConfigForm::ToolWindowClass()
{
    // Naming the web browser class here binds the dialog to it; the base record is its parent.
    static const TToolWindowConfigFormClass sClass { QStringLiteral(
                                                         "TWebBrowserToolWindowConfigForm"),
        &BaseToolWindowConfigFormClass(), { &TWebBrowserToolWindowForm::Class() } };
    return sClass;
}

TWebBrowserToolWindowConfigForm::TWebBrowserToolWindowConfigForm(
    QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance)
    : TBaseToolWindowConfigForm(iOwner, iForm, iInstance, &Class())
{
    // fPages comes from the base class, whose constructor has already run.
    auto* general = new QWidget(fPages);
    general->setObjectName(QStringLiteral("tsGeneral"));
    auto* page = new QVBoxLayout(general);
    auto* group = new QGroupBox(_("URL"), general);
    group->setObjectName(QStringLiteral("gbURL"));
    edURL = new QLineEdit(group);
    edURL->setObjectName(QStringLiteral("edURL"));
    edURL->setPlaceholderText(QStringLiteral("https://"));
    (new QVBoxLayout(group))->addWidget(edURL);
    page->addWidget(group);
    page->addStretch(1);
    fPages->insertTab(0, general, _("General"));
    // Inserting a tab before the current one leaves the old page selected, so the new first page
    // is selected explicitly.
    fPages->setCurrentIndex(0);
    resize(440, 260);
}

void TWebBrowserToolWindowConfigForm::DoLoad()
{
    TBaseToolWindowConfigForm::DoLoad();
    // The cast gives null for a missing form or another class; the field then stays as it is.
    if (auto* window = qobject_cast<TWebBrowserToolWindowForm*>(fForm))
        edURL->setText(window->URL());
}

void TWebBrowserToolWindowConfigForm::DoSave()
{
    TBaseToolWindowConfigForm::DoSave();
    // Only the stored URL changes here; SetURL does not load a page.
    if (auto* window = qobject_cast<TWebBrowserToolWindowForm*>(fForm))
        window->SetURL(edURL->text().trimmed());
}
