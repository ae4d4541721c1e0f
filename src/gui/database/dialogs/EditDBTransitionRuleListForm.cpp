#include "gui/database/dialogs/EditDBTransitionRuleListForm.h"

#include "gui/database/dialogs/DBTransitionRuleListTreeView.h"

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "db/intf/DBAccessIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/StringsIntf.h"

const TConfigPageClass& TEditDBTransitionRuleListForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TEditDBTransitionRuleListForm");
        c.Form.Description = QStringLiteral("Transitions");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        return c;
    }();
    return sClass;
}

TEditDBTransitionRuleListForm::TEditDBTransitionRuleListForm(
    QWidget* iOwner, const Ref<IDBAccess>& iDatabase, const Ref<IInstanceData>& iInstance)
    : TBaseListConfigPageForm(iOwner, true, iInstance, &Class())
    , fDBAccess(iDatabase)
{
}

TEditDBTransitionRuleListForm::~TEditDBTransitionRuleListForm() = default;

void TEditDBTransitionRuleListForm::FormCreate()
{
    if (const Ref<IFactory> factory = InstanceFactory(Instance()))
        SetItemClasses(factory->GetClasses(IDBTransitionRule::IID));
    fRuleView = new TDBTransitionRuleListTreeView(pnlTreeView, fDBAccess, Instance());
    fTreeView = fRuleView;
    TBaseListConfigPageForm::FormCreate();
    fEditData.Database = fDBAccess;
    fEditData.Folders = fRuleView->Folders();
    SetEditContext(&fEditData);
}
