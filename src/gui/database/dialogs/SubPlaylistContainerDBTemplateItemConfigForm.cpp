#include "gui/database/dialogs/SubPlaylistContainerDBTemplateItemConfigForm.h"

#include "gui/framework/GUITools.h"

#include "scheduler/model/DBTemplateIntf.h"

#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include <algorithm>

const TConfigFormClass& TSubPlaylistContainerDBTemplateItemConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TSubPlaylistContainerDBTemplateItemConfigForm>(
            "TSubPlaylistContainerDBTemplateItemConfigForm",
            TBaseSubPlaylistDBTemplateItemConfigForm::Class(),
            { ISubPlaylistContainerDBTemplateItem::IID });
    return sClass;
}

TSubPlaylistContainerDBTemplateItemConfigForm::TSubPlaylistContainerDBTemplateItemConfigForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject,
    TEditContext iContext, const TConfigFormClass* iClass)
    : TBaseSubPlaylistDBTemplateItemConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    QFormLayout* group
        = AddGeneralGroup(QStringLiteral("gbContainerProperties"), _("Container Properties"));
    edTitle = new QLineEdit(tsGeneral);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    group->addRow(_("Title:"), edTitle);
    edArtist = new QLineEdit(tsGeneral);
    edArtist->setObjectName(QStringLiteral("edArtist"));
    group->addRow(_("Artist:"), edArtist);
    cbItemType = new QComboBox(tsGeneral);
    cbItemType->setObjectName(QStringLiteral("cbItemType"));
    FillItemTypeComboBox(cbItemType);
    group->addRow(_("Type:"), cbItemType);
}

TSubPlaylistContainerDBTemplateItemConfigForm::~TSubPlaylistContainerDBTemplateItemConfigForm()
    = default;

void TSubPlaylistContainerDBTemplateItemConfigForm::DoLoad()
{
    TBaseSubPlaylistDBTemplateItemConfigForm::DoLoad();
    const auto item = Supports<ISubPlaylistContainerDBTemplateItem>(EditedObject());
    if (!item)
        return;
    edTitle->setText(item->GetTitle());
    edArtist->setText(item->GetArtist());
    cbItemType->setCurrentIndex(
        std::clamp(static_cast<int>(item->GetItemType()), 0, cbItemType->count() - 1));
}

void TSubPlaylistContainerDBTemplateItemConfigForm::DoSave()
{
    TBaseSubPlaylistDBTemplateItemConfigForm::DoSave();
    const auto item = Supports<ISubPlaylistContainerDBTemplateItem>(EditedObject());
    if (!item)
        return;
    item->SetTitle(edTitle->text());
    item->SetArtist(edArtist->text());
    item->SetItemType(static_cast<TPlaylistItemType>(std::max(0, cbItemType->currentIndex())));
}
