#include "gui/framework/EditStandardAttributesForm.h"

#include "gui/framework/StandardAttributeAutoSetup.h"
#include "gui/framework/StandardAttributesTreeView.h"

#include "gui/framework/ConfirmationBox.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/StandardAttributeIntf.h"
#include "core/Translate.h"

#include <QAction>
#include <QToolBar>

const TConfigPageClass& TEditStandardAttributesForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TEditStandardAttributesForm");
        c.Form.Description = QStringLiteral("Standard Attributes");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        return c;
    }();
    return sClass;
}

TEditStandardAttributesForm::TEditStandardAttributesForm(QWidget* iOwner, bool iRuntime,
    const Ref<IInstanceData>& iInstance, const TConfigPageClass* iClass)
    : TBaseListConfigPageForm(iOwner, iRuntime, iInstance, iClass)
{
    if (const Ref<IFactory> factory = InstanceFactory(iInstance))
        fItemClasses = factory->GetClasses(IStandardAttribute::IID);
    fTreeView = new TStandardAttributesTreeView(pnlTreeView, iInstance);
    fTreeView->setObjectName(QStringLiteral("tvAttributes"));
    acAutoSetup = new QAction(_("Auto Setup..."), this);
    acAutoSetup->setObjectName(QStringLiteral("acAutoSetup"));
    tbToolbar->addAction(acAutoSetup);
    connect(acAutoSetup, &QAction::triggered, this, [this] { AutoSetup(); });
}

void TEditStandardAttributesForm::AutoSetup()
{
    if (!fAttributes || ReadOnly())
        return;
    const Ref<IStandardAttributeList> common = CreateAutoSetupAttributes(Instance());
    if (AskConfirmation(this, AutoSetupQuestion(common), true))
        fAttributes->Merge(common);
}

void TEditStandardAttributesForm::UpdateActions()
{
    TBaseListConfigPageForm::UpdateActions();
    acAutoSetup->setEnabled(fAttributes && !ReadOnly());
}

void TEditStandardAttributesForm::SetList(const Ref<IBaseList>& iList)
{
    fAttributes = Supports<IStandardAttributeList>(iList);
    TBaseListConfigPageForm::SetList(iList);
}
