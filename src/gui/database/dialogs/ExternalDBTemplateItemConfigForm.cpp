#include "gui/database/dialogs/ExternalDBTemplateItemConfigForm.h"

#include "gui/database/dialogs/PlaylistEditorForm.h"

#include "scheduler/model/DBTemplateIntf.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "core/UpdateObjectIntf.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

const TConfigFormClass& TExternalDBTemplateItemConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TExternalDBTemplateItemConfigForm>("TExternalDBTemplateItemConfigForm",
            TBaseDBTemplateItemConfigForm::Class(), { IExternalDBTemplateItem::IID });
    return sClass;
}

TExternalDBTemplateItemConfigForm::TExternalDBTemplateItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseDBTemplateItemConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    if (const Ref<IUpdateObject> update = Supports<IUpdateObject>(iObject))
        setWindowTitle(update->GetObjectClassDescription());
    auto* group = new QGroupBox(_("Items"), tsGeneral);
    group->setObjectName(QStringLiteral("gbItems"));
    auto* layout = new QVBoxLayout(group);
    fPlaylistEditor = TBaseConfigPageForm::New<TPlaylistEditorForm>(
        group, QStringLiteral("ExternalDBTemplateItemEdit"), iInstance);
    fPlaylistEditor->setWindowFlags(Qt::Widget);
    layout->addWidget(fPlaylistEditor);
    static_cast<QFormLayout*>(tsGeneral->layout())->addRow(group);
}

TExternalDBTemplateItemConfigForm::~TExternalDBTemplateItemConfigForm() = default;

void TExternalDBTemplateItemConfigForm::FormCreate()
{
    fItems = Instance()->GetFactory()->CreatePlaylist();
    fPlaylistEditor->SetList(Ref<IBaseList>(fItems.get()));
    TBaseDBTemplateItemConfigForm::FormCreate();
}

void TExternalDBTemplateItemConfigForm::DoLoad()
{
    TBaseDBTemplateItemConfigForm::DoLoad();
    if (const auto item = Supports<IExternalDBTemplateItem>(EditedObject()))
        if (const Ref<IPlaylist> items = item->GetItems())
            fItems->AssignCopy(Ref<ISerializable>(items.get()));
    // A copied-in content is no change of the list's places: the view takes it anew.
    fPlaylistEditor->SetList(Ref<IBaseList>(fItems.get()));
}

void TExternalDBTemplateItemConfigForm::DoSave()
{
    TBaseDBTemplateItemConfigForm::DoSave();
    if (const auto item = Supports<IExternalDBTemplateItem>(EditedObject()))
        if (const Ref<IPlaylist> items = item->GetItems())
            items->AssignCopy(Ref<ISerializable>(fItems.get()));
}
