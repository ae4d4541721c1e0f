#include "gui/config/BaseDatabaseConfigForm.h"

#include "gui/framework/GUITools.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "app/DatabaseIntf.h"

#include "core/SerializableIntf.h"
#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TBaseDatabaseConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TBaseDatabaseConfigForm>(
        "TBaseDatabaseConfigForm", TBaseConfigForm::Class(), { IDatabase::IID });
    return sClass;
}

TBaseDatabaseConfigForm::TBaseDatabaseConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    setWindowTitle(_("Configure Database"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);
    QFormLayout* advanced = AddPage(QStringLiteral("tsAdvanced"), _("Advanced"));
    QFormLayout* caption
        = AddGroup(advanced, QStringLiteral("gbCustomCaption"), _("Custom Caption"));
    edCustomCaption = new QLineEdit;
    edCustomCaption->setObjectName(QStringLiteral("edCustomCaption"));
    caption->addRow(edCustomCaption);
    fLinks.append({ edCustomCaption, { QStringLiteral("CustomCaption"), {}, {} } });
    resize(480, 380);
}

QFormLayout* TBaseDatabaseConfigForm::AddPage(const QString& iName, const QString& iCaption)
{
    auto* page = new QWidget(pcMain);
    page->setObjectName(iName);
    auto* layout = new QFormLayout(page);
    layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    // Every page but "Advanced" goes before it.
    pcMain->insertTab(std::max(0, pcMain->count() - 1), page, iCaption);
    pcMain->setCurrentIndex(0);
    return layout;
}

QFormLayout* TBaseDatabaseConfigForm::AddGroup(
    QFormLayout* iPage, const QString& iName, const QString& iCaption)
{
    auto* group = new QGroupBox(iCaption, iPage->parentWidget());
    group->setObjectName(iName);
    auto* layout = new QFormLayout(group);
    layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    iPage->addRow(group);
    return layout;
}

QLineEdit* TBaseDatabaseConfigForm::AddFileRow(QFormLayout* iGroup, const QString& iFilter)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("edFilename"));
    edit->setMinimumWidth(300);
    auto* browse = new QPushButton(QStringLiteral("..."));
    browse->setObjectName(QStringLiteral("btnSelectFile"));
    browse->setMaximumWidth(32);
    iGroup->addRow(FieldWithButton(edit, browse));
    connect(browse, &QPushButton::clicked, this,
        [edit, iFilter] { ChooseFileInto(edit, _("Select File"), iFilter); });
    return edit;
}

void TBaseDatabaseConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    BindLinkToControlsLoad(fLinks, Supports<ISerializable>(EditedObject()));
}

void TBaseDatabaseConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    BindLinkToControlsSave(fLinks, Supports<ISerializable>(EditedObject()));
}
