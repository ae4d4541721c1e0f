/*
 * Edits the URL and the title of an action on a General tab placed before the tabs of the base
 * form. Loading and saving run the base step first and then go through IURLAction on the edited
 * object. Derived forms add their own rows to loGeneral and pass their own class description to
 * the constructor.
 */
#include "gui/config/URLActionConfigForm.h"

#include "playout/actions/PlayoutActionsIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

const TConfigFormClass& TURLActionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TURLActionConfigForm>(
        "TURLActionConfigForm", TBaseActionConfigForm::Class(), { IURLAction::IID });
    return sClass;
}

// A null iClass means that this form itself is being created; a derived form passes its
// description so that the base sees the derived class.
TURLActionConfigForm::TURLActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IInterface>& iObject, TEditContext iContext, const TConfigFormClass* iClass)
    : TBaseActionConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    tsGeneral = new QWidget(pcMain);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    pcMain->insertTab(0, tsGeneral, _("General"));
    // Qt keeps the page that was current when a tab is inserted before it, so General has to be
    // selected explicitly.
    pcMain->setCurrentIndex(0);
    loGeneral = new QFormLayout(tsGeneral);
    edURL = new QLineEdit(tsGeneral);
    edURL->setObjectName(QStringLiteral("edURL"));
    edURL->setMinimumWidth(320);
    loGeneral->addRow(_("URL:"), edURL);
    edItemTitle = new QLineEdit(tsGeneral);
    edItemTitle->setObjectName(QStringLiteral("edItemTitle"));
    loGeneral->addRow(_("Title:"), edItemTitle);
}

void TURLActionConfigForm::DoLoad()
{
    TBaseActionConfigForm::DoLoad();
    // An object that does not support IURLAction leaves both edits empty, and DoSave skips it in
    // the same way.
    if (const Ref<IURLAction> action = Supports<IURLAction>(EditedObject())) {
        edURL->setText(action->GetURL());
        edItemTitle->setText(action->GetItemTitle());
    }
}

void TURLActionConfigForm::DoSave()
{
    TBaseActionConfigForm::DoSave();
    if (const Ref<IURLAction> action = Supports<IURLAction>(EditedObject())) {
        action->SetURL(edURL->text());
        action->SetItemTitle(edItemTitle->text());
    }
}
