/*
 * Adds a container's title, artist and item type to the sub-playlist dialog. The constructor has
 * the three controls made, DoLoad copies the object's values into them and DoSave copies them
 * back, both after the base has handled its own settings. For an object without the container
 * interface only the base part takes effect.
 */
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
    // The three pointers have no initial value in the class, so this call must come before a load
    // or save uses them.
    AddContainerGroup(edTitle, edArtist, cbItemType);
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
    ShowItemType(cbItemType, item->GetItemType());
}

void TSubPlaylistContainerDBTemplateItemConfigForm::DoSave()
{
    TBaseSubPlaylistDBTemplateItemConfigForm::DoSave();
    const auto item = Supports<ISubPlaylistContainerDBTemplateItem>(EditedObject());
    if (!item)
        return;
    // The counterpart of DoLoad: a field added to the group needs its line in both methods, or it
    // is shown without being stored or the reverse.
    item->SetTitle(edTitle->text());
    item->SetArtist(edArtist->text());
    item->SetItemType(ChosenItemType(cbItemType));
}
