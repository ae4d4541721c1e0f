#include "gui/config/scheduler/BaseDBTemplateItemConfigForm.h"

#include "db/DBAccessIntf.h"
#include "scheduler/model/DBTemplateIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TBaseDBTemplateItemConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TBaseDBTemplateItemConfigForm>(
        "TBaseDBTemplateItemConfigForm", TBaseConfigForm::Class(), { IDBTemplateItem::IID });
    return sClass;
}

TBaseDBTemplateItemConfigForm::TBaseDBTemplateItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    if (iContext)
        fEditData = *static_cast<const TEditDBTemplateData*>(iContext);
    fDBAccess = fEditData.Database;
    setWindowTitle(_("Edit Template Item"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);
    tsGeneral = new QWidget(pcMain);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    fGeneral = new QFormLayout(tsGeneral);
    fGeneral->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    pcMain->addTab(tsGeneral, _("General"));
}

TBaseDBTemplateItemConfigForm::~TBaseDBTemplateItemConfigForm() = default;

QFormLayout* TBaseDBTemplateItemConfigForm::AddGeneralGroup(
    const QString& iName, const QString& iCaption)
{
    auto* group = new QGroupBox(iCaption, tsGeneral);
    group->setObjectName(iName);
    auto* layout = new QFormLayout(group);
    layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    fGeneral->addRow(group);
    return layout;
}
